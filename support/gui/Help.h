#pragma once
// F1 help. Each form carries its help context number in its property "HelpContext" (set in its
// .ui file); F1 pressed anywhere in the form shows that topic of the help file in a help window
// centred over the form, titled "Справка - " and the topic's title, its paragraphs wrapped to
// its width; Esc and its button "Закрыть" close it. A missing file or topic is said in a message
// box.

#include <string>

class QWidget;

// The help file: DataDir + "Dentra.Hlp", set at the start of an entry-point call.
extern std::string HelpFile;

// Makes F1 in the form show the form's topic.
void InstallHelpKey(QWidget& form);
// Shows the topic in the help window of the form (object name "HelpWindow", its text "memoHelp",
// its button "btnClose"), which is made on first need and closes with the form.
void ShowHelp(QWidget& form, int context);
