#pragma once
// Stands in for the message boxes in tests.

#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessageService.h"
#include "support/uitest.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <initializer_list>

namespace vetra::test {

// Installs itself as ui::messages() for its lifetime and puts the previous service back
// when it goes. Every message is recorded in order with its text exactly as the screen
// passed it ("\r" included). A notice (one button) is answered with that button; a
// question takes the next scripted answer, and fails the test when none is scripted
// (it then answers Cancel or No, so the screen backs off). A scripted answer that is not
// among the question's buttons, or that is still unused when the recorder goes, also
// fails the test.
class MessageRecorder : public ui::MessageService
{
public:
    struct Entry
    {
        Kind kind;
        QString text;
        QString title;
        Buttons buttons;
        Button answer;
    };

    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    // Appends to the answers given to the coming questions, in order.
    void answer(Button button);
    void answer(std::initializer_list<Button> buttons);

    const QList<Entry> &entries() const { return m_entries; }
    QStringList texts() const;
    QStringList texts(Kind kind) const;
    // Forgets what was recorded; the script stays.
    void clear() { m_entries.clear(); }

protected:
    Button present(const Message &message) override;

private:
    ui::MessageService *m_previous;
    QList<Entry> m_entries;
    std::deque<Button> m_script;
};

// Shows the messages as real boxes while it lives, in place of whatever service stood in for
// them, and closes each once it is up with its default button (a notice's only one), with the first
// of answer a box has (Ok or Yes, say, to go on whichever the box asks), or with the one scripted,
// pressed as the user does: from the keyboard (Space
// on the button, or Enter on it), or by a click of the mouse. The window under the box loses the
// keyboard and gets it back. texts() lists what the boxes said, in order.
class AnsweredBoxes
{
public:
    enum class Press { Space, Enter, Click };

    explicit AnsweredBoxes(QMessageBox::StandardButtons answer = QMessageBox::NoButton, Press press = Press::Space);
    ~AnsweredBoxes();
    AnsweredBoxes(const AnsweredBoxes &) = delete;
    AnsweredBoxes &operator=(const AnsweredBoxes &) = delete;

    const QStringList &texts() const { return m_texts; }
    void clear() { m_texts.clear(); }
    // The coming boxes are answered with these buttons in order, each pressed as the default one
    // is; the boxes after them with their default.
    void answer(std::initializer_list<ui::MessageService::Button> buttons) { m_script.insert(m_script.end(), buttons); }

private:
    ui::MessageBoxService m_boxes;
    ui::MessageService *m_previous;
    QStringList m_texts;
    std::deque<ui::MessageService::Button> m_script;
    ModalWatch m_watch;
};

} // namespace vetra::test
