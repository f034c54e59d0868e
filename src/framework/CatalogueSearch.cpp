#include "framework/CatalogueSearch.h"

#include "platform/ui/MessageService.h"
#include "framework/ActionListScreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vetra::framework {

CatalogueSearch::CatalogueSearch(ActionListScreen &owner, const QString &caption, const QList<Field> &fields,
                                 const QList<vetra::ui::DbGrid::Column> &columns, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_owner(owner)
    , m_fields(fields)
{
    setWindowTitle(caption);

    cbxCampo = makeField<QComboBox>(QStringLiteral("cbxCampo"));
    for (const Field &f : fields)
        cbxCampo->addItem(f.caption);
    cbxCampo->setCurrentIndex(-1);
    edtTexto = makeField<QLineEdit>(QStringLiteral("edtTexto"));
    cbxCoincidir = makeField<QComboBox>(QStringLiteral("cbxCoincidir"));
    // In the order of Match.
    cbxCoincidir->addItems({QStringLiteral("Qualquer parte do campo"), QStringLiteral("Campo Inteiro"),
                            QStringLiteral("Inicio do campo")});
    cbxCoincidir->setCurrentIndex(-1);
    bmpLocalizar = makeButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar"));
    bitOk = makeButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    bitAtualizar = makeButton(QStringLiteral("bitAtualizar"), QStringLiteral("&Atualizar"));
    bitAjuda = makeButton(QStringLiteral("bitAjuda"), QStringLiteral("A&juda"));
    bitSair = makeButton(QStringLiteral("bitSair"), QStringLiteral("&Sair"));
    setCancelButton(bitSair);

    dbgConsulta = new vetra::ui::DbGrid(this);
    dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
    dbgConsulta->setColumns(columns);
    dbgConsulta->bind(owner.qryPrincipal());
    dbgConsulta->installEventFilter(this);

    auto *params = new QGroupBox(QStringLiteral("Parâmetros"), this);
    auto *grid = new QGridLayout(params);
    grid->addWidget(makeLabel(QStringLiteral("Campo procurado"), cbxCampo), 0, 0);
    grid->addWidget(cbxCampo, 1, 0);
    grid->addWidget(makeLabel(QStringLiteral("Texto"), edtTexto), 0, 1);
    grid->addWidget(edtTexto, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Coincidir"), cbxCoincidir), 0, 2);
    grid->addWidget(cbxCoincidir, 1, 2);
    grid->addWidget(bmpLocalizar, 1, 3);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bitAtualizar);
    buttons->addWidget(bitAjuda);
    buttons->addStretch(1);
    buttons->addWidget(bitOk);
    buttons->addWidget(bitSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(params);
    layout->addWidget(dbgConsulta, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    connect(bmpLocalizar, &QPushButton::clicked, this, &CatalogueSearch::bmpLocalizarClick);
    connect(bitOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bitSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(bitAtualizar, &QPushButton::clicked, this, [this] { m_owner.reopen(); });
    connect(bitAjuda, &QPushButton::clicked, this, [this] { vetra::ui::messages().notImplemented(this); });
    connect(dbgConsulta, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void CatalogueSearch::bmpLocalizarClick()
{
    const int fieldIndex = cbxCampo->currentIndex();
    const int matchIndex = cbxCoincidir->currentIndex();
    if (fieldIndex < 0 || fieldIndex >= m_fields.size() || matchIndex < 0)
        return;
    const Field &f = m_fields.at(fieldIndex);
    const auto match = Match(matchIndex);
    const QString text = edtTexto->text().trimmed();
    const QString pattern = match == Match::AnyPart ? QLatin1Char('%') + text + QLatin1Char('%')
        : match == Match::Start                     ? text + QLatin1Char('%')
                                                    : text;

    ActionListScreen::Filter filter;
    if (f.kind == Kind::Code) {
        bool whole = false;
        const qint64 number = text.toLongLong(&whole);
        if (!whole) {
            vetra::ui::messages().info(QStringLiteral("Texto invalido para este tipo de pesquisa!"), this);
            m_owner.reopen();
            return;
        }
        if (match == Match::Whole) {
            filter.condition = f.column + QStringLiteral(" = :pTexto");
            filter.params.insert(QStringLiteral("pTexto"), number);
        } else {
            filter.condition = QStringLiteral("CAST(%1 AS VARCHAR(20)) like :pTexto").arg(f.column);
            filter.params.insert(QStringLiteral("pTexto"), pattern);
        }
    } else {
        const bool equality = match == Match::Whole && f.kind == Kind::Text;
        filter.condition = QStringLiteral("upper(%1) %2 upper(:pTexto)")
                               .arg(f.column, equality ? QStringLiteral("=") : QStringLiteral("like"));
        filter.params.insert(QStringLiteral("pTexto"), pattern);
    }
    m_owner.reopen(filter);
}

bool CatalogueSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgConsulta && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return vetra::ui::Screen::eventFilter(watched, event);
}

} // namespace vetra::framework
