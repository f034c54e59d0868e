/*
 * Builds and drives the category combo of the one-screen bulletin, the bound edit for the
 * registered item's code (CodCadastravel) and its "..." picker button. Each change of the combo's
 * index runs follow(), which sets the code edit's look from the category's first two letters,
 * nulls the stored code while editing when the category has no register, and emits
 * categoryFollowed. showStored loads the combo from catbole quietly and then follows once. check()
 * refuses the header while no category is chosen or an in-use code is blank.
 */
#include "spraying/bulletin_parts/CategoryCodeFields.h"

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/QuietList.h"
#include "spraying/bulletin_parts/SprayedHouseFields.h"
#include "spraying/picker/TfrmCadastroBorrifacao2PesqCodigo.h"
#include "spraying/records/bulletins/SprayingBulletins.h"

#include <QComboBox>
#include <QPushButton>

namespace vetra::spraying {

namespace {
// The one column the code edit is bound to, and the one follow() nulls and the picker fills.
const QString codeColumn = QStringLiteral("CodCadastravel");
} // namespace

CategoryCodeFields::CategoryCodeFields(QWidget *screen, vetra::db::Query &header, std::function<bool()> editing)
    : QObject(screen)
    , m_screen(screen)
    , m_header(header)
    , m_editing(std::move(editing))
{
    cbbCategoria = new QComboBox(screen);
    cbbCategoria->setObjectName(QStringLiteral("cbbCategoria"));
    cbbCategoria->addItems(categoryNames());
    // Starts with no category, so check() refuses until one is chosen.
    cbbCategoria->setCurrentIndex(-1);
    dbeCodCategoria = new vetra::ui::DbEdit(screen);
    dbeCodCategoria->setObjectName(QStringLiteral("dbeCodCategoria"));
    dbeCodCategoria->setUpperCase(false);
    dbeCodCategoria->setMaxLength(9);
    dbeCodCategoria->bind(header, codeColumn);
    dbeCodCategoria->setKind(vetra::ui::DbEdit::Kind::Integer);
    SpeedButton1 = new QPushButton(QStringLiteral("..."), screen);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setAccessibleName(QStringLiteral("Pesquisar código"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // The code waits for a category.
    SprayedHouseFields::applyLook(dbeCodCategoria, false, false);
    // Any index change, including one made by the user, runs follow().
    connect(cbbCategoria, &QComboBox::currentIndexChanged, this, [this] { follow(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { pickCode(); });
}

QString CategoryCodeFields::text() const
{
    return cbbCategoria->currentText();
}

void CategoryCodeFields::showStored()
{
    // On a closed or empty header query the code is empty and the combo goes to -1.
    const QString code = m_header.isOpen() && !m_header.isEmpty()
                             ? m_header.field(QStringLiteral("catbole")).asString().trimmed()
                             : QString();
    {
        const vetra::ui::QuietList quiet(cbbCategoria);
        // A stored code whose category text is not among the names also gives -1 through indexOf.
        // Under QuietList the index is set without following; follow() then runs once, below.
        cbbCategoria->setCurrentIndex(code.isEmpty() ? -1 : int(categoryNames().indexOf(categoryText(code))));
    }
    follow();
}

void CategoryCodeFields::clear()
{
    const vetra::ui::QuietList quiet(cbbCategoria);
    cbbCategoria->setCurrentIndex(-1);
}

void CategoryCodeFields::follow()
{
    const QString c2 = text().left(2);
    // E.g. "CE…" or "RH…" puts the code edit in use. Any other category, or none, leaves it idle,
    // and the stored code is nulled only while editing, so browsing a stored header never changes
    // it.
    const bool registered = c2 == QLatin1String("CE") || c2 == QLatin1String("AM") || c2 == QLatin1String("RH");
    SprayedHouseFields::applyLook(dbeCodCategoria, registered, false);
    if (!registered && m_editing())
        m_header.field(codeColumn).setNull();
    emit categoryFollowed(text());
}

std::optional<FieldRefusal> CategoryCodeFields::check() const
{
    // Category first, then the code, which is required only while it has the in-use look that
    // follow() gave it.
    if (cbbCategoria->currentIndex() < 0)
        return FieldRefusal{cbbCategoria, QStringLiteral("Selecione o categoria do boletim.")};
    if (SprayedHouseFields::hasInUseLook(dbeCodCategoria) && dbeCodCategoria->text().trimmed().isEmpty())
        return FieldRefusal{dbeCodCategoria, QStringLiteral("Falta digitar a código categoria.")};
    return std::nullopt;
}

void CategoryCodeFields::pickCode()
{
    // A category without a register only tells that no code is needed. Otherwise the picker opens
    // modeless and deletes itself on close; the code chosen is written only if the header is still
    // being edited when the choice comes back.
    if (categoryRegister(text().left(2)) == CategoryRegister::None) {
        vetra::ui::messages().info(QStringLiteral("Não é necessária o preenchimento do código."), m_screen);
        return;
    }
    auto *picker = new TfrmCadastroBorrifacao2PesqCodigo(m_screen);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setModal(false);
    picker->setCategory(text());
    picker->setOnChosen([this](const QVariant &code) {
        if (m_editing())
            m_header.field(codeColumn).setValue(code);
    });
    picker->show();
}

} // namespace vetra::spraying
