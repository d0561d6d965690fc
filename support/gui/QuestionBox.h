#pragma once
// The Yes/No question box, centred on the screen, and the centring itself.

#include <QPoint>
#include <QSize>

#include <string>
#include <string_view>

class QWidget;

// Caption of the question box; "Question" while it is empty. Kept until it is set again.
extern std::string BoxCaption;

// Asks the question with Yes and No and the question-mark icon; IDYES or IDNO.
int QuestionBox(std::string_view question);

// Where a window of the given size is centred on a screen of the given size; a window larger
// than the screen goes to its left or top edge.
QPoint CenterWindowOnScreen(QSize window, QSize screen);
// Moves the window there on its screen; its size does not change.
void CenterWindowOnScreen(QWidget& window);
