/*
 * Shared base of the street-frontage search dialogs. The constructor runs the search results on
 * the connection registered under alias. makeSearchButtons wires "&Localizar" to the subclass
 * search and "&OK" to bmpOKClick. Subclasses use frontageColumns and filterNumber while building
 * their grids and filters. The chosen street exists only after "&OK" accepts on a non-empty
 * result.
 */
#include "registers/streets/StreetPickDialog.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vetra::registers {

StreetPickDialog::StreetPickDialog(const QString &alias, QWidget *parent)
    : vetra::framework::SearchScreen(RecordsRows{alias, {}}, parent)
    , m_alias(alias)
{
    // Each dialog says whether Enter moves on.
    setFocusMove(vetra::ui::FocusMove::None);
}

StreetPickDialog::~StreetPickDialog() = default;

QVBoxLayout *StreetPickDialog::makeSearchButtons()
{
    bmpLocalizar = makeButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar"));
    bmpOK = makeButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    connect(bmpLocalizar, &QPushButton::clicked, this, &StreetPickDialog::bmpLocalizarClick);
    connect(bmpOK, &QPushButton::clicked, this, &StreetPickDialog::bmpOKClick);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(bmpLocalizar);
    buttons->addWidget(bmpOK);
    buttons->addStretch(1);
    return buttons;
}

QList<vetra::ui::DbGrid::Column> StreetPickDialog::frontageColumns(const vetra::ui::DbGrid::Column &last)
{
    // The six frontage columns come first and the dialog's own column is appended as the seventh,
    // so every dialog's grid shares the first six positions.
    return {{QStringLiteral("NUM_SETR"), QStringLiteral("Setor CTM")},
            {QStringLiteral("NUM_QUDR"), QStringLiteral("Quadra")},
            {QStringLiteral("NUM_LOGR"), QStringLiteral("Nº Lograd.")},
            {QStringLiteral("num_sequ_logr"), QStringLiteral("Seq.")},
            {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo")},
            {QStringLiteral("nom_logr"), QStringLiteral("Logradouro")},
            last};
}

qlonglong StreetPickDialog::filterNumber(const QString &text) const
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // Text that does not convert, such as "12a", and empty text both leave ok false, so the
    // DbError naming the alias reaches the caller instead of a value.
    if (!ok)
        throw vetra::db::DbError::usage(m_alias, QStringLiteral("Número inválido: ") + text);
    return n;
}

void StreetPickDialog::bmpOKClick()
{
    vetra::db::Query &q = results();
    // A closed or empty result rejects without touching m_handBack, which is set only here, so
    // handBack() holds a street only after an accepted close.
    if (q.isOpen() && !q.isEmpty()) {
        m_handBack = StreetHandBack::fromCurrentRow(q);
        accept();
    } else {
        reject();
    }
}

} // namespace vetra::registers
