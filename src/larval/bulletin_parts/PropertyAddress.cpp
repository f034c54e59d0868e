#include "larval/bulletin_parts/PropertyAddress.h"

#include "framework/FormBuilder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace vetra::larval {

namespace {

QLineEdit *lineEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

PropertyAddress::PropertyAddress(QWidget *parent, const Names &names, CityStreetLookup::NameSearch nameSearch,
                                 const CityStreetLookup::Refuse &refuse, const QList<QWidget *> &notTowards,
                                 const QString &notFoundMessage)
    : QObject(parent)
    , group(new QGroupBox(QStringLiteral("Endereço do Imóvel"), parent))
    , edtNridelog(lineEdit(group, QStringLiteral("edtNridelog")))
    , streets(new CityStreetLookup(group, QStringLiteral("edtNridelog"), nameSearch, refuse, notFoundMessage))
{
    dleDsIdelog = streets->edit();
    number = lineEdit(group, names.number);
    complement = lineEdit(group, names.complement);
    complement->setMaxLength(70);
    // As the screens' own buttons, it never takes Enter.
    bitLograd = new QPushButton(QStringLiteral("Outro Lograd."), group);
    bitLograd->setObjectName(QStringLiteral("bitLograd"));
    bitLograd->setAutoDefault(false);
    auto *grid = new QGridLayout(group);
    vetra::framework::FormBuilder(grid, group)
        .row({{QStringLiteral("Cod. Logr:"), edtNridelog}, {QStringLiteral("Descr. Logr:"), dleDsIdelog}, bitLograd})
        .row({{QStringLiteral("Nº Endereço: "), number}, {QStringLiteral("Complemento:"), complement, 2}});
    grid->setColumnStretch(3, 1);

    vetra::ui::FieldHooks::of(this).onLeave(edtNridelog, [this] {
        if (!edtNridelog->text().trimmed().isEmpty())
            dleDsIdelog->SearchByReturnField();
        return true;
    }, notTowards);
    connect(bitLograd, &QPushButton::clicked, streets, &CityStreetLookup::searchOtherStreet);
}

QList<QWidget *> PropertyAddress::fields() const
{
    return {edtNridelog, dleDsIdelog, number, complement, bitLograd};
}

void PropertyAddress::setEnabled(bool enabled)
{
    for (QWidget *w : fields())
        w->setEnabled(enabled);
}

void PropertyAddress::clear()
{
    for (QLineEdit *edit : {edtNridelog, static_cast<QLineEdit *>(dleDsIdelog), number, complement})
        edit->clear();
}

void PropertyAddress::show(int street, int houseNumber, const QString &text)
{
    edtNridelog->setText(QString::number(street));
    number->setText(QString::number(houseNumber));
    complement->setText(text);
    dleDsIdelog->SearchByReturnField();
}

} // namespace vetra::larval
