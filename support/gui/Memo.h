#pragma once
// TMemo, the multi-line text control of every window of the module. It takes only text from the
// clipboard, the primary selection or a drop: Qt 6.4 ends the process on a paste of data that
// holds no format at all, as an empty X clipboard gives, so anything without text is ignored.

#include <QPlainTextEdit>

class QMimeData;

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
