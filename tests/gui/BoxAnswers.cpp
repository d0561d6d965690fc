/*
 * Takes over the message-box handler while the object lives: a box the code asks for then lands in
 * Show, which records it and takes answers in the order they were queued.
 */
#include "tests/gui/BoxAnswers.h"

#include <gtest/gtest.h>

BoxAnswers::BoxAnswers()
{
    SetMessageBoxHandler([this](const MessageBoxRequest& box) { return Show(box); });
}

BoxAnswers::~BoxAnswers()
{
    // The handler holds this object's address, so it must be replaced before the object goes.
    SetMessageBoxHandler({});
    if (!FAnswers.empty())
        ADD_FAILURE() << FAnswers.size() << " message box(es) expected but never shown";
}

BoxAnswers& BoxAnswers::Answer(int button)
{
    FAnswers.push_back(button);
    return *this;
}

int BoxAnswers::Show(const MessageBoxRequest& box)
{
    Shown.push_back(box);
    if (FAnswers.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << box.Caption << "\": " << box.Text;
        return box.Buttons == MsgButtons::YesNo ? IDNO : IDOK;
    }
    const int answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}
