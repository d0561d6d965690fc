/*
 * Puts a Yes/No question through ShowMessageBox, reading the shared BoxCaption afresh at each
 * call.
 */
#include "support/gui/QuestionBox.h"

#include "support/gui/MessageBoxes.h"

std::string BoxCaption;

int QuestionBox(std::string_view question)
{
    return ShowMessageBox({BoxCaption.empty() ? std::string("Question") : BoxCaption, std::string(question),
                           MsgIcon::Question, MsgButtons::YesNo, true});
}
