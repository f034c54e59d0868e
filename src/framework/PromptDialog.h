#pragma once
// The small boxes: a few fields, or lines of text, over one row of buttons. OK runs the checks
// declared per field in the order declared (the first that fails refuses on its field and the
// box stays open), then the member's confirmation, then its hand-over, and closes with Accepted.
// Boxes that only tell something (a warning answered Yes/No, an about box) use the message area
// and the button row alone; a window of one part (a list, pages) may have no button row at all.
//
//   TfrmFoo::TfrmFoo(QWidget *parent) : PromptDialog(parent)
//   {
//       edtNome = makeField<QLineEdit>("edtNome");
//       form().row("Nome", edtNome);
//       addCheck(edtNome, [this] { return edtNome->text().isEmpty() ? "Digite o nome!" : QString(); });
//       bitOk = addOkButton("bitOk", "&OK");
//       bitCancelar = addCancelButton("bitCancelar", "Cancelar");
//   }

#include "framework/FormBuilder.h"
#include "platform/ui/Screen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace vetra::framework {

class PromptDialog : public vetra::ui::Screen
{
    Q_OBJECT

public:
    enum class Icon { Information, Warning, Question };

    ~PromptDialog() override;

    // The checks, confirmed() and handOver(); Accepted when all of them pass.
    void ok();

    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The buttons of the row, left to right.
    const QList<QPushButton *> &buttons() const { return m_buttonList; }

protected:
    explicit PromptDialog(QWidget *parent = nullptr);

    // Rows of caption and field above the buttons, made on first use.
    FormBuilder &form();
    // Anything else above the buttons, in the order added.
    void addContent(QWidget *widget, int stretch = 0, Qt::Alignment alignment = {});
    void addContent(QLayout *layout, int stretch = 0);
    // The standard icon (named iconName) beside lines of bold text, named labelPrefix1, 2, ...
    void setMessage(Icon icon, const QStringList &lines, const QString &iconName, const QString &labelPrefix);
    QLabel *messageLine(int index) const { return m_messageLines.value(index); }

    // A check ok() runs: the message to refuse with on field, or empty when it passes.
    void addCheck(QWidget *field, std::function<QString()> check);

    // Buttons in the order called. OK runs ok(); Cancel closes with Rejected and is the one Esc
    // clicks; the member connects any other.
    QPushButton *addOkButton(const QString &name, const QString &text);
    QPushButton *addCancelButton(const QString &name, const QString &text);
    QPushButton *addButton(const QString &name, const QString &text);
    // The buttons in the middle of the row rather than at its right; called after the last one.
    void setButtonsCentred();
    // A widget at the left end of the button row (a navigator, a button that shows more).
    void addAtRowStart(QWidget *widget);
    // The button row above everything else: a list under its commands.
    void setButtonsOnTop();
    // A notice under the button row.
    void addBelowButtons(QWidget *widget);

    QVBoxLayout *mainLayout() const { return m_layout; }

    // After the checks: a question, a comparison with what is stored; false stays open.
    virtual bool confirmed() { return true; }
    // Writes or hands back what the box took, just before it closes.
    virtual void handOver() {}

private:
    struct Check
    {
        QWidget *field;
        std::function<QString()> check;
    };

    QVBoxLayout *m_layout = nullptr;
    QVBoxLayout *m_content = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    std::unique_ptr<FormBuilder> m_form;
    QList<Check> m_checks;
    QList<QPushButton *> m_buttonList;
    QList<QLabel *> m_messageLines;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_leftItems = 0;
};

} // namespace vetra::framework
