#pragma once
// Translation of whole windows through the dictionary (support/core/brvTranslator.h). A window
// is translated first thing each time it is shown (a TForm of support/gui/Form.h by the form
// itself). Each text keeps its source beside it, so that the next showing translates the source
// again instead of stacking a second translation on the first; a text the program has replaced
// since becomes the new source.

#include <QString>

class QObject;
class QWidget;

// The form's title and tool tip (always, even when empty), then every component laid out on
// the form, in the order of its object tree. Components are the descendants with an object
// name (Qt's own inner widgets, named "qt_…" or not at all, are left alone), without other
// windows and what they hold; pop-up menus count as components.
void TranslateForm(QWidget& form);

// The texts of one component by its kind, tested in this order:
// - tab widgets and tab bars: every tab text, always;
// - grids (table views): every column title, always; a two-level title (TTwoLevelHeader) is
//   one text, its common title and its sub-title joined by "|" as the dictionary holds them;
// - combo boxes: every item, always, with the current index (and an editable text) kept;
// - memos (plain and rich text edits): the lines joined by "||", translated as one text, always;
// - actions (tool-bar items, menu items): their text and their tool tip, each if not blank;
// - anything else: its caption if not blank (the text of labels and buttons, the title of group
//   boxes and menus, the window title of tool bars); an edit's text is no caption;
// and then for every kind but actions its tool tip if not blank. Blank means made only of
// blanks and NUL characters.
void TranslateComponent(QObject& component);

// A text property of the object by its name, without regard to letter case; a missing property
// or one that holds no text reads as empty and ignores a write.
QString GetStrPropByName(const QObject& object, const char* name);
void SetStrPropByName(QObject& object, const char* name, const QString& text);
