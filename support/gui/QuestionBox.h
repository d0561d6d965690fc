#pragma once
// The Yes/No question box, centred on the screen.

#include <string>
#include <string_view>

// Caption of the question box; "Question" while it is empty. Kept until it is set again.
extern std::string BoxCaption;

// Asks the question with Yes and No and the question-mark icon; IDYES or IDNO.
int QuestionBox(std::string_view question);
