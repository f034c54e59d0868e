/*
 * Builds a staff member's code field, name field and "..." button as children of the screen and
 * gives them their behaviour from the declaration. The code field takes the declaration's pattern
 * as its validator, and the name field can be upper-cased. Leaving the code runs codeLeft, which
 * asks nameOf for the name and shows it, or tells the notFound message. The button runs pick,
 * which opens the staff search with a StaffPick whose chosen callback writes back both fields.
 */
#include "framework/StaffPicker.h"
#include "platform/db/DbError.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/StaffPick.h"
#include "framework/UpperCaseValidator.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/FieldExit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vetra::framework {

StaffPicker::StaffPicker(QWidget *screen, StaffPickerDecl decl)
    : QObject(screen)
    , m_screen(screen)
    , m_decl(std::move(decl))
    , m_code(new QLineEdit(screen))
    , m_name(new QLineEdit(screen))
    , m_button(new QPushButton(QStringLiteral("..."), screen))
{
    m_code->setObjectName(QStringLiteral("mkeCodUsuario"));
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(m_decl.codeAccepts), m_code));
    m_name->setObjectName(QStringLiteral("edtNomeUsuario"));
    if (m_decl.upperCaseName)
        m_name->setValidator(new UpperCaseValidator(m_name));
    m_button->setObjectName(QStringLiteral("BitBtn3"));
    m_button->setAccessibleName(QStringLiteral("Pesquisar colaborador"));
    m_button->setAutoDefault(false);
    connect(m_button, &QPushButton::clicked, this, &StaffPicker::pick);
    vetra::ui::onExit(m_code, this, [this] { codeLeft(); });

    // Counts as typing: Backspace, Delete, or a key code inside typingKeys. With the default range
    // (Space to ydiaeresis), Key_A counts and empties the other field, while Tab and the arrow
    // keys fall outside it and leave both fields as they are.
    const auto typing = [this](const QKeyEvent *key) {
        const int k = key->key();
        return k == Qt::Key_Backspace || k == Qt::Key_Delete
            || (k >= m_decl.typingKeys.first && k <= m_decl.typingKeys.second);
    };
    auto &hooks = vetra::ui::FieldHooks::of(this);
    // Each field is paired with the other one, so the same hook serves both directions.
    for (auto [typed, other] : {std::pair{m_code, m_name}, std::pair{m_name, m_code}}) {
        hooks.onKeyPress(typed, [typing, other](const QKeyEvent *key) {
            if (typing(key))
                other->clear();
            return false;
        });
    }
}

void StaffPicker::codeLeft()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty())
        return;
    bool number = false;
    // A code that is not a whole number, such as "A1", gives member 0 with number false, so
    // nameOf(0) is asked unless numbersOnly stops it.
    const int member = code.toInt(&number);
    if (!number && m_decl.numbersOnly)
        return;
    QString name;
    try {
        name = m_decl.nameOf(member);
    } catch (const std::exception &e) {
        // A database error goes on as it came: the error box, then the focus back in the code.
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, m_screen);
        return;
    }
    // An empty answer leaves the name field as it was; the only feedback is the notFound message,
    // when one is declared.
    if (!name.isEmpty())
        vetra::ui::showText(m_name, name);
    else if (!m_decl.notFound.isEmpty())
        vetra::ui::messages().info(m_decl.notFound, m_screen);
}

void StaffPicker::pick()
{
    // The search starts from whatever both fields hold now; the callback shows the person the
    // search chose in both fields.
    const StaffPick pick{m_decl.tag, m_code->text(), m_name->text(), [this](const QString &code, const QString &name) {
                             vetra::ui::showText(m_code, code);
                             vetra::ui::showText(m_name, name);
                         }};
    screens().open(QStringLiteral("TfrmPesquisaUsuario"), m_screen,
                   [&pick](QWidget *search) { handOver(search, pick); });
}

} // namespace vetra::framework
