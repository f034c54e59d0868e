#pragma once
// What keys, the mouse and the focus do on the fields of a screen, declared per field.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace vetra::ui {

// What keys, the mouse and the focus do on one field, declared where the field is made (see
// Screen, whose onEnter ... onClick say what each declaration does). A screen holds the set of
// its own fields; a part built inside a screen (a page, a group of fields, a helper running
// look-ups) holds its own, of(part), with the same rules: Enter moving on and one leaving check
// at a time are those of the screen the field is in. A declaration runs only while its owner is
// still of the class that made it: nothing runs once the owner's destruction left that class (a
// dialog being destroyed still hides and moves its focus). A field's declarations go with it.
class FieldHooks : public QObject
{
    Q_OBJECT

public:
    // Which focus changes the focus watchers see: every one; all but the focus going to the
    // field's own popup (a drop-down list, a context menu) and coming back from it; or only those
    // within the window (no popup, nor another window coming up or going, such as a message box).
    enum class FocusChange { Any, NotOwnPopup, WithinWindow };

    // The set owner holds, made on first use; owner's children go with it.
    static FieldHooks &of(QObject *owner);

    void onEnter(QWidget *field, std::function<void()> action);
    void onEnterCheck(QWidget *field, std::function<bool()> check);
    void onKey(QWidget *field, Qt::Key key, std::function<void()> action);
    void onLeave(QWidget *field, std::function<bool()> check, const QList<QWidget *> &notTowards = {});
    void onKeyPress(QWidget *field, std::function<bool(const QKeyEvent *)> handler);
    void onKeyReleased(QWidget *field, std::function<void(const QKeyEvent *)> watch);
    void onFocusIn(QWidget *field, std::function<void()> watch, FocusChange seen = FocusChange::Any);
    void onFocusOut(QWidget *field, std::function<void()> watch, FocusChange seen = FocusChange::Any);
    void onAnyKey(QWidget *field, std::function<void()> action);
    void onClick(QWidget *widget, std::function<void()> action);
    void onFirstShown(QWidget *widget, std::function<void()> action);

    // Nothing declared runs any more: the screen holding them is being destroyed.
    void clear();

    // Leaves field, which has the focus, as Tab would leave it for towards (a control of its window
    // that takes no focus, or the window itself): its focus-out watchers, its leaving check and the
    // field's own focus-out run; the focus stays in it, with its caret and selection as they were
    // (unless the leaving rewrote its text). False when the leaving refused
    // (the check failed, a notice about the field was shown, an error was raised): the focus is
    // then in the field or where the check sent it, and what was about to run must not. A control
    // among the field's notTowards is left for without any of it.
    static bool leaveFor(QWidget *field, QWidget *towards);

    // After an error raised while field was being left: the focus goes back to it, its text
    // selected for a retype, and the control the focus was going to is not left (nobody went there).
    static void sendBack(QWidget *field);

    // The control the focus was going to when the last leaving refused, until the next leaving.
    static QWidget *refusedTowards() { return s_refusedTowards; }

    // The fields of window that have a leaving check declared and still live, by whatever owner.
    static QList<QWidget *> leaveChecked(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FieldHooks(QObject *owner);

    // A handler and the class of the owner that declared it.
    template <typename F>
    struct Declared
    {
        F run;
        const QMetaObject *by = nullptr;
    };
    struct Field
    {
        Declared<std::function<void()>> enter;
        Declared<std::function<bool()>> enterCheck;
        QHash<int, Declared<std::function<void()>>> keys;
        Declared<std::function<bool()>> leave;
        QList<QPointer<QWidget>> notTowards;
        const QMetaObject *type = nullptr;
        Declared<std::function<bool(const QKeyEvent *)>> press;
        Declared<std::function<void(const QKeyEvent *)>> released;
        Declared<std::function<void()>> focusIn;
        Declared<std::function<void()>> focusOut;
        FocusChange seenIn = FocusChange::Any;
        FocusChange seenOut = FocusChange::Any;
        Declared<std::function<void()>> anyKey;
        Declared<std::function<void()>> click;
        Declared<std::function<void()>> shown;
    };
    template <typename F>
    Declared<F> declared(F run) const
    {
        return {std::move(run), parent()->metaObject()};
    }
    template <typename F>
    bool live(const Declared<F> &d) const
    {
        return d.run && parent()->metaObject()->inherits(d.by);
    }
    Field &fieldOf(QWidget *field);
    static bool sees(FocusChange seen, const QEvent *event);
    bool keyPress(QWidget *field, const Field &f, const QKeyEvent *key);
    void left(QWidget *field, const Field &f, const QFocusEvent *event);
    void backAfterMessage(QWidget *field, QWidget *towards, Qt::FocusReason reason);
    static bool touches(const QKeyEvent *key);
    static bool &leaving(QWidget *field);

    QHash<const QObject *, Field> m_fields;
    // Fields the focus was sent back to after a message and that the user has not touched since.
    QSet<const QObject *> m_sentBack;
    // Leaving checks that failed so far, in any window: leaveFor() tells by it whether one did.
    static inline quint64 s_refusals = 0;
    // The field leaveFor() is leaving, the control it leaves it for, and the focus-out it sends.
    struct ActionLeave
    {
        QPointer<QWidget> field;
        QPointer<QWidget> towards;
        const QEvent *event;
    };
    static inline ActionLeave *s_action = nullptr;
    static inline QPointer<QWidget> s_refusedTowards;
};

} // namespace vetra::ui
