/*
 * Walks a form's object tree and replaces the texts of its components by their translations.
 * TranslateForm does the window's own title and tool tip and then goes down through the children;
 * TranslateComponent picks the texts by the kind of object. Each text passes through a Sources
 * object, which decides whether the stored source or the text now shown is to be translated. The
 * sources live in dynamic properties of the translated objects, so they last from one showing to
 * the next and go away with the object.
 */
#include "support/gui/FormTranslation.h"

#include "support/core/StrUtils.h"
#include "support/core/brvTranslator.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QVariant>

#include <functional>

namespace {

// Line breaks are "\n" in the widgets and CR LF for the translator.
QString Tr(const QString& text)
{
    std::string module = text.toStdString();
    module = ReplaceStr(module, "\n", "\r\n");
    return QString::fromStdString(ReplaceStr(Translate(module), "\r\n", "\n"));
}

// The length 2 is given because the set holds a NUL, at which a view made from the literal alone
// would end.
bool IsBlank(const QString& text) { return IsEmptyStr(text.toStdString(), std::u32string_view(U" \0", 2)); }

// The sources of one kind of text of an object (its caption, its items, ...) with the
// translations last written, kept on the object itself as pairs.
class Sources {
public:
    // The kind is part of the property name, so an action's text and its tool tip keep separate
    // pairs. An object not translated before gives an empty list.
    Sources(QObject& object, const char* kind) : FObject(object), FName(QByteArray("zalboSources.") + kind)
    {
        FPairs = object.property(FName.constData()).toStringList();
    }
    Sources(const Sources&) = delete;
    Sources& operator=(const Sources&) = delete;
    // The pairs go back to the object only here, so one Sources must end before another of the
    // same object and kind begins.
    ~Sources() { FObject.setProperty(FName.constData(), FPairs); }

    // The translation of text `index` whose widget now shows `current`.
    QString Translated(int index, const QString& current)
    {
        // The source lies at 2 * index and its translation right after it: index 2 uses places 4
        // and 5, and the list is first filled up to six entries.
        const qsizetype at = 2 * qsizetype(index);
        while (FPairs.size() < at + 2)
            FPairs.append(QString());
        // A text equal to the last translation counts as written here, and its source stays. With
        // "A" shown as "B", the next showing finds "B" and translates "A" again; if the program
        // has set "C" meanwhile, "C" becomes the source. A null translation marks a place not used
        // yet; it has to be tested apart because a null string equals an empty one.
        const bool ours = !FPairs[at + 1].isNull() && FPairs[at + 1] == current;
        if (!ours)
            FPairs[at] = current;
        FPairs[at + 1] = Tr(FPairs[at]);
        return FPairs[at + 1];
    }

private:
    QObject& FObject;
    QByteArray FName;
    QStringList FPairs;
};

// One text read and written through a getter and a setter.
void TranslateText(QObject& object, const char* kind, const QString& current, bool always,
                   const std::function<void(const QString&)>& write)
{
    if (!always && IsBlank(current))
        return;
    // The temporary ends with this statement, so the pair is stored before the write, and a change
    // handler started by the write finds it up to date.
    const QString text = Sources(object, kind).Translated(0, current);
    // An unchanged text is not written, which spares a memo its cursor and undo history.
    if (text != current)
        write(text);
}

void TranslateProperty(QObject& object, const char* name, bool always)
{
    TranslateText(object, name, GetStrPropByName(object, name), always,
                  [&](const QString& text) { SetStrPropByName(object, name, text); });
}

// A list of texts, each translated by itself.
void TranslateItems(QObject& object, int count, const std::function<QString(int)>& read,
                    const std::function<void(int, const QString&)>& write)
{
    // Pairs are told apart by position alone: an item that has moved no longer matches the
    // translation stored at its new place and is taken as a new source.
    Sources sources(object, "items");
    for (int i = 0; i < count; ++i) {
        const QString current = read(i);
        const QString text = sources.Translated(i, current);
        if (text != current)
            write(i, text);
    }
}

// The property that holds a component's caption, or none.
const char* CaptionProperty(const QObject& component)
{
    if (qobject_cast<const QLabel*>(&component) || qobject_cast<const QAbstractButton*>(&component))
        return "text";
    if (qobject_cast<const QGroupBox*>(&component) || qobject_cast<const QMenu*>(&component))
        return "title";
    if (qobject_cast<const QToolBar*>(&component) || qobject_cast<const QDockWidget*>(&component))
        return "windowTitle";
    return nullptr;
}

void TranslateTabs(QTabBar& bar)
{
    TranslateItems(bar, bar.count(), [&](int i) { return bar.tabText(i); },
                   [&](int i, const QString& text) { bar.setTabText(i, text); });
}

void TranslateComboBox(QComboBox& combo)
{
    const int index = combo.currentIndex();
    const QString edited = combo.currentText();
    TranslateItems(combo, combo.count(), [&](int i) { return combo.itemText(i); },
                   [&](int i, const QString& text) { combo.setItemText(i, text); });
    combo.setCurrentIndex(index);
    // A number typed into an editable list is the user's, not one of its items.
    if (combo.isEditable() && (index < 0 || edited != combo.itemText(index)))
        combo.setEditText(edited);
}

void TranslateGrid(QTableView& grid)
{
    QAbstractItemModel* model = grid.model();
    if (!model)
        return;
    TranslateItems(grid, model->columnCount(),
                   [&](int i) { return model->headerData(i, Qt::Horizontal).toString(); },
                   [&](int i, const QString& text) { model->setHeaderData(i, Qt::Horizontal, text); });
}

// A component laid out on the form: named by the form's author, not another window.
bool IsComponent(const QObject& object)
{
    const QString name = object.objectName();
    // The inner bar of a tab widget has such a "qt_" name; it is reached through the tab widget
    // instead.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

bool IsOtherWindow(const QObject& object)
{
    const auto* widget = qobject_cast<const QWidget*>(&object);
    // A menu is a window to Qt even when it belongs to the form, hence the exception.
    return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget);
}

void TranslateChildren(QObject& parent)
{
    // An object that is no component is still searched, since named ones may lie inside it;
    // another window cuts off its whole branch.
    for (QObject* child : parent.children()) {
        if (IsOtherWindow(*child))
            continue;
        if (IsComponent(*child))
            TranslateComponent(*child);
        TranslateChildren(*child);
    }
}

} // namespace

void TranslateForm(QWidget& form)
{
    TranslateText(form, "windowTitle", form.windowTitle(), true, [&](const QString& t) { form.setWindowTitle(t); });
    TranslateText(form, "toolTip", form.toolTip(), true, [&](const QString& t) { form.setToolTip(t); });
    TranslateChildren(form);
}

void TranslateComponent(QObject& component)
{
    if (auto* action = qobject_cast<QAction*>(&component)) {
        // Both read before either is written: an action without a tool tip of its own shows
        // its text as one, and that must not become the tool tip's source once translated.
        const QString text = action->text(), toolTip = action->toolTip();
        TranslateText(*action, "text", text, false, [&](const QString& t) { action->setText(t); });
        TranslateText(*action, "toolTip", toolTip, false, [&](const QString& t) { action->setToolTip(t); });
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(&component))
        TranslateTabs(*tabs->tabBar());
    else if (auto* bar = qobject_cast<QTabBar*>(&component))
        TranslateTabs(*bar);
    else if (auto* grid = qobject_cast<QTableView*>(&component))
        TranslateGrid(*grid);
    else if (auto* combo = qobject_cast<QComboBox*>(&component))
        TranslateComboBox(*combo);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(&component))
        TranslateText(*memo, "lines", memo->toPlainText(), true, [&](const QString& t) { memo->setPlainText(t); });
    else if (auto* rich = qobject_cast<QTextEdit*>(&component))
        TranslateText(*rich, "lines", rich->toPlainText(), true, [&](const QString& t) { rich->setPlainText(t); });
    else if (const char* caption = CaptionProperty(component))
        TranslateProperty(component, caption, false);
    TranslateProperty(component, "toolTip", false);
}

QString GetStrPropByName(const QObject& object, const char* name)
{
    const QMetaObject* meta = object.metaObject();
    // The count takes in the properties of the base classes. The first name that matches decides,
    // and a property added only at run time is not found here.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (qstricmp(p.name(), name) == 0)
            return p.metaType().id() == QMetaType::QString ? p.read(&object).toString() : QString();
    }
    return {};
}

void SetStrPropByName(QObject& object, const char* name, const QString& text)
{
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        QMetaProperty p = meta->property(i);
        if (qstricmp(p.name(), name) == 0) {
            if (p.metaType().id() == QMetaType::QString && p.isWritable())
                p.write(&object, text);
            return;
        }
    }
}
