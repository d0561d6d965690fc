#pragma once
// A test's answers to the message boxes its code shows. While the object lives, every box is
// recorded as it was asked for (icon, caption, text, buttons) instead of being shown, and gets the
// next queued answer. A box with no answer left fails the test (and gets IDOK, or IDNO for a
// question); answers left over when the object goes fail the test too.
//
//     BoxAnswers boxes;
//     boxes.Answer(IDOK);
//     ...
//     ASSERT_EQ(boxes.Shown.size(), 1u);
//     EXPECT_EQ(boxes.Shown[0].Icon, MsgIcon::Stop);

#include "support/gui/MessageBoxes.h"

#include <deque>
#include <vector>

class BoxAnswers {
public:
    BoxAnswers();
    ~BoxAnswers();
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    BoxAnswers& Answer(int button);

    std::vector<MessageBoxRequest> Shown;

private:
    int Show(const MessageBoxRequest& box);

    std::deque<int> FAnswers;
};
