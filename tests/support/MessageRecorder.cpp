/*
 * MessageRecorder installs itself as the message service for its lifetime and records each
 * message's kind, text, title, buttons and answer. A notice with one button is answered with that
 * button, and a question with the next answer scripted through answer(). A scripted answer left
 * over at destruction fails the test. AnsweredBoxes instead installs its m_boxes member as the
 * service, and its watch callback presses a button on each window that is a QMessageBox.
 */
#include "support/MessageRecorder.h"

#include "support/Keyboard.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vetra::test {

namespace {

// The name comes from Qt's meta-enum for StandardButtons, and "?" stands in when the value has no
// single key.
const char *buttonName(QMessageBox::StandardButton button)
{
    const QMetaObject &meta = QMessageBox::staticMetaObject;
    const char *name = meta.enumerator(meta.indexOfEnumerator("StandardButtons")).valueToKey(button);
    return name ? name : "?";
}

} // namespace

MessageRecorder::MessageRecorder()
    : m_previous(ui::setMessageService(this))
{
}

MessageRecorder::~MessageRecorder()
{
    ui::setMessageService(m_previous);
    if (!m_script.empty())
        ADD_FAILURE() << m_script.size() << " scripted answer(s) never asked for";
}

void MessageRecorder::answer(Button button)
{
    m_script.push_back(button);
}

void MessageRecorder::answer(std::initializer_list<Button> buttons)
{
    m_script.insert(m_script.end(), buttons.begin(), buttons.end());
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const Entry &entry : m_entries)
        result.append(entry.text);
    return result;
}

QStringList MessageRecorder::texts(Kind kind) const
{
    QStringList result;
    for (const Entry &entry : m_entries) {
        if (entry.kind == kind)
            result.append(entry.text);
    }
    return result;
}

MessageRecorder::Button MessageRecorder::present(const Message &message)
{
    Button answer = QMessageBox::NoButton;
    const int bits = message.buttons.toInt();
    // bits & (bits - 1) is zero only when exactly one bit is set: Ok alone is a notice, while
    // Ok|Cancel leaves a bit and counts as a question.
    if (bits != 0 && (bits & (bits - 1)) == 0) {   // one button: a notice
        answer = static_cast<Button>(bits);
    } else if (m_script.empty()) {
        ADD_FAILURE() << "unexpected question: " << message.text.toStdString();
        // An unscripted question still gets an answer, Cancel when offered or else No, so the code
        // under test can go on.
        answer = message.buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    } else {
        answer = m_script.front();
        m_script.pop_front();
        // An answer that is not among the message's buttons is still returned after the failure is
        // added.
        if (!message.buttons.testFlag(answer))
            ADD_FAILURE() << "scripted answer " << buttonName(answer)
                          << " is not a button of: " << message.text.toStdString();
    }
    m_entries.append({message.kind, message.text, message.title, message.buttons, answer});
    return answer;
}

AnsweredBoxes::AnsweredBoxes(QMessageBox::StandardButtons answer, Press how)
    : m_previous(ui::setMessageService(&m_boxes))
    , m_watch([this, answer, how](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box)
            return;
        m_texts << box->text();
        QAbstractButton *button = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            // The first of the box's buttons whose standard button is in answer is chosen. A
            // scripted button overrides it, then the default button and then the first button fill
            // in.
            if (!button && (answer & box->standardButton(b)))
                button = b;
        }
        if (!m_script.empty()) {
            button = box->button(m_script.front());
            m_script.pop_front();
            if (!button)
                ADD_FAILURE() << "a box without the button scripted: " << box->text().toStdString();
        }
        if (!button)
            button = box->defaultButton();
        if (!button)
            button = box->buttons().value(0);
        if (!button)
            return;
        // Click goes through the window with click(). Otherwise the chosen button gets the focus
        // and a Return or Space key.
        if (how == Press::Click)
            click(button);
        else
            press(button, how == Press::Enter ? Qt::Key_Return : Qt::Key_Space);
    })
{
}

AnsweredBoxes::~AnsweredBoxes()
{
    ui::setMessageService(m_previous);
}

} // namespace vetra::test
