/*
 * Shows, inserts, alters and deletes the houses of an older spraying bulletin one at a time, in
 * the mode-button style. The bulletin reaches the screen through receive, askBulletin or the
 * prompt of Incluir, and m_bulletin keeps its key, category, register code and situation; the
 * situation decides which fields are required and which are opened. A house code is the district
 * digit, a letter for its place in the bulletin and the bulletin number. Inserts and key use the
 * session's first operation value, while reads, alterations and deletions use the second. A read
 * stores the row as read, which the alteration and deletion pass back with their writes.
 */
#include "spraying/older_spraying_bulletin/TfrmBorrifSequencia.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/TabOrder.h"

#include "framework/FormBuilder.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/Formats.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/street_prompts/StreetEdits.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/street_prompts/StreetOffer.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "spraying/records/bulletins/SprayedHouses.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/SprayingLookups.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

using vetra::spraying::BulletinKey;
using vetra::spraying::OlderHouse;

namespace {

// Background colours for the field states: editable, read-only, opened for a house not worked, and
// locked as unused.
const QColor editableColour(255, 255, 255);  // clBtnHighlight
const QColor readOnlyColour(227, 227, 227);  // cl3DLight
const QColor notWorkedColour(255, 255, 225); // clInfoBk
const QColor unusedColour(240, 240, 240);    // clMenu

// Base colours an edit's background and Button a combo box's face, so both kinds of field change
// look.
void paint(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
}

// The operation of the bulletin header and of new houses, taken from the session each time it is
// asked.
int operation()
{
    return vetra::framework::session().vNumIdtoOper.toInt();
}

// Loads, alterations and deletions name the operation of the second operation value.
int operationOfHouses()
{
    return vetra::framework::session().vNumIdtoOper2.toInt();
}

int district()
{
    return vetra::framework::session().vNridedis.toInt();
}

const QString tooLowLoad = QStringLiteral(
    "A quantidade de carga de inseticida mínima utilizada na borrifação não pode ser menor ou igual a (0) zero.");
const QString tooHighLoad = QStringLiteral(
    "A quantidade máxima utilizada na borrifação de um imóvel não pode ultrapassar a (10)dez carga de inseticida.");

// A comma is taken as the decimal point: "2,5" becomes "2.5", giving 2.5; blank or unreadable text
// gives no value.
std::optional<double> loadOf(const QString &text)
{
    bool ok = false;
    const double value = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Blank text is stored as null; anything else goes through the UI integer conversion.
QVariant intOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(vetra::ui::toInt(text));
}

// No selection (index -1) is stored as null; otherwise the list index itself is the stored code.
QVariant indexOrNull(const QComboBox *box)
{
    return box->currentIndex() < 0 ? QVariant() : QVariant(box->currentIndex());
}

} // namespace

TfrmBorrifSequencia::TfrmBorrifSequencia(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("Sequência Boletim - Borrifação"), GroupedOrder::ConsultBeforeDelete,
                       parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmBorrifSequencia"));
    QWidget *grupo3 = dataGroup();

    // A maxLength of 0 leaves the edit's length limit as it is.
    const auto edit = [&](const char *name, int maxLength = 0) {
        auto *e = new QLineEdit(grupo3);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    // Each list starts with nothing selected, which the checks read as not chosen.
    const auto list = [&](const char *name, const QStringList &items) {
        auto *c = new QComboBox(grupo3);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->setCurrentIndex(-1);
        return c;
    };
    txtnumbole = edit("txtnumbole");
    // The bulletin number and the sequence are filled in by the screen, not typed.
    txtnumbole->setEnabled(false);
    txtseqbole = edit("txtseqbole", 10);
    txtseqbole->setEnabled(false);
    txtnumquat = edit("txtnumquat", 7);
    txtnomprop = edit("txtnomprop", 30);
    txtcodlogr = edit("txtcodlogr");
    txtseqlogr = edit("txtseqlogr");
    txtseqlogr->setEnabled(false);
    txttiplogr = edit("txttiplogr");
    txttiplogr->setEnabled(false);
    txtdeslogr = edit("txtdeslogr", 50);
    txtnumende = edit("txtnumende");
    txtnumapto = edit("txtnumapto", 10);
    txtquacarg = edit("txtquacarg");
    // The validator refuses '.' and the characters from A to z, so a decimal load is typed with a
    // comma.
    txtquacarg->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^.A-z]*")), txtquacarg));
    txtproutil = list("txtproutil", vetra::spraying::insecticideProducts());
    txtuniborr = list("txtuniborr", {QStringLiteral("0 - Interna"), QStringLiteral("1 - Externa"),
                                     QStringLiteral("2 - Interna e externa")});
    txtmotirec = list("txtmotirec", {QStringLiteral("0 - Casa Fechada"), QStringLiteral("1 - Casa Recusada")});
    txtmotirec->setEnabled(false);
    txtobsborr = edit("txtobsborr", 40);
    txtobsborr->setEnabled(false);
    txtcodamp = edit("txtcodamp");
    dblInquerito = list("dblInquerito", {});
    edtCodCadastravel = edit("edtCodCadastravel");
    edtCodCadastravel->hide();
    // These edits turn lower case into upper case as it is typed; the cursor is put back because
    // the whole text is replaced.
    for (QLineEdit *e : {txtseqbole, txtnomprop, txtdeslogr, txtnumapto, txtobsborr})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
            if (text != text.toUpper()) {
                const int at = e->cursorPosition();
                vetra::ui::showText(e, text.toUpper());
                e->setCursorPosition(at);
            }
        });

    auto rows = vetra::framework::FormBuilder::grid(grupo3);
    // A wide row lets its field span three columns.
    const auto wideRow = [&rows](const QString &label, QWidget *field) { rows.row({{label, field, 3}}); };
    wideRow(QStringLiteral("Boletim"), txtnumbole);
    wideRow(QStringLiteral("Sequência"), txtseqbole);
    wideRow(QStringLiteral("Cód. Amostra Inquérito :"), txtcodamp);
    wideRow(QStringLiteral("Inquérito Canino :"), dblInquerito);
    wideRow(QStringLiteral("Quarteirão"), txtnumquat);
    wideRow(QStringLiteral("Proprietário"), txtnomprop);
    // The street code, segment and type share one row; the description goes under them on the next
    // row, from column 1 across three columns.
    rows.row({{QStringLiteral("Logradouro"), txtcodlogr}, txtseqlogr, txttiplogr});
    rows.place(rows.currentRow(), 1, {txtdeslogr, 3});
    rows.newLine();
    wideRow(QStringLiteral("Número"), txtnumende);
    wideRow(QStringLiteral("Apto"), txtnumapto);
    wideRow(QStringLiteral("Cargas QTE"), txtquacarg);
    wideRow(QStringLiteral("Produto Utilizado"), txtproutil);
    wideRow(QStringLiteral("Unidade Borrifada"), txtuniborr);
    wideRow(QStringLiteral("Motivo"), txtmotirec);
    wideRow(QStringLiteral("Observações"), txtobsborr);
    // The sample code and the inquiry, second and third in the group, are reached last.
    vetra::ui::declareTabOrder({txtnumbole, txtseqbole, txtnumquat, txtnomprop, txtcodlogr, txtseqlogr, txttiplogr,
                                txtdeslogr, txtnumende, txtnumapto, txtquacarg, txtproutil, txtuniborr, txtmotirec,
                                txtobsborr, txtcodamp, dblInquerito});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo3);
    layout->addWidget(modeGroup());
    layout->addWidget(confirmGroup());
    // The status bar has two panels: the operation number and its description, filled below.
    layout->addWidget(createStatusBar(QStringLiteral("stbPrincipal"), 2));

    // Incluir has its own handler, since it may have to ask for the bulletin first; the other
    // modes load a house under their mode letter.
    connect(bitIncluir, &QPushButton::clicked, this, &TfrmBorrifSequencia::btnincluirClick);
    onModeButton(bitAlterar, [this] { CarregaSequencia(QStringLiteral("a")); });
    onModeButton(bitConsultar, [this] { CarregaSequencia(QStringLiteral("c")); });
    onModeButton(bitExcluir, [this] { CarregaSequencia(QStringLiteral("e")); });
    // Enter on a blank street code or name does nothing.
    onEnter(txtcodlogr, [this] {
        if (!txtcodlogr->text().trimmed().isEmpty())
            streetCodeEnter();
    });
    onEnter(txtdeslogr, [this] {
        if (!txtdeslogr->text().trimmed().isEmpty())
            streetNameEnter();
    });
    // Each exit decides itself where the focus goes.
    onLeave(txtnumquat, [this] { txtnumquatExit(); return true; });
    onLeave(txtquacarg, [this] { txtquacargExit(); return true; });
    onLeave(txtcodamp, [this] { sampleExit(); return true; });
    onLeave(dblInquerito, [this] { sampleExit(); return true; });
    // The sample code and the inquiry do not move the focus on by themselves; their exit fills the
    // address fields instead.
    vetra::ui::FocusNavigator::setMovesFocus(txtcodamp, false);
    vetra::ui::FocusNavigator::setMovesFocus(dblInquerito, false);
    setFocusMove(vetra::ui::FocusMove::NavegaCampos);

    const vetra::framework::Session &s = vetra::framework::session();
    setStatusPanel(0, QStringLiteral("Número : ") + s.vNumIdtoOper);
    setStatusPanel(1, s.vDesOper);
    // The sample fields start locked and empty, and the screen starts with no mode open.
    setSampleLooks(false);
    FechaModo();
}

TfrmBorrifSequencia::~TfrmBorrifSequencia() = default;

void TfrmBorrifSequencia::receive(const vetra::spraying::OlderBulletinForHouses &bulletin)
{
    // The whole bulletin is kept; firstShown puts it on screen.
    m_bulletin = bulletin;
}

bool TfrmBorrifSequencia::askBulletin()
{
    // Cancel gives false; text that is not a whole number, such as "12a", is refused with a
    // message.
    const std::optional<QString> typed =
        vetra::ui::inputQuery(this, QStringLiteral("Boletim de Borrifação"), QStringLiteral("Nº do boletim"));
    if (!typed)
        return false;
    bool whole = false;
    const int number = typed->trimmed().toInt(&whole);
    if (!whole) {
        info(QStringLiteral("Número de boletim inválido."));
        return false;
    }
    // The bulletin is looked up with the session's first operation value and district, the same
    // key that key() builds.
    const BulletinKey bulletin{number, operation(), district()};
    const std::optional<vetra::spraying::OlderBulletinHeadline> headline =
        vetra::spraying::readOlderHeadline(m_db, bulletin);
    if (!headline) {
        info(QStringLiteral("Boletim não cadastrado"));
        return false;
    }
    m_bulletin.key = bulletin;
    m_bulletin.category = headline->category;
    m_bulletin.registerCode = headline->registerCode;
    // This way in leaves the situation as it was: none here.
    m_bulletin.situation.clear();
    return true;
}

void TfrmBorrifSequencia::firstShown()
{
    // The number is shown only for a bulletin actually handed in, one with a number above 0.
    if (m_bulletin.key.numbole > 0)
        vetra::ui::showText(txtnumbole, QString::number(m_bulletin.key.numbole));
    vetra::ui::showText(edtCodCadastravel, m_bulletin.registerCode);
    // The sample fields are opened only for a category that names samples.
    setSampleLooks(namesSample());
    // For situation "1", a house not worked, the reason and remarks are opened and the load, part
    // and product are locked.
    if (m_bulletin.situation == QLatin1String("1")) {
        for (QWidget *w : std::initializer_list<QWidget *>{txtmotirec, txtobsborr}) {
            w->setEnabled(true);
            paint(w, notWorkedColour);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{txtquacarg, txtuniborr, txtproutil}) {
            w->setEnabled(false);
            paint(w, unusedColour);
        }
    }
}

bool TfrmBorrifSequencia::namesSample() const
{
    return vetra::spraying::categoryNamesSamples(m_bulletin.category);
}

void TfrmBorrifSequencia::setSampleLooks(bool editable)
{
    // Locking also clears the inquiry list, so the next time it is opened the names are read
    // again.
    for (QWidget *w : std::initializer_list<QWidget *>{txtcodamp, dblInquerito}) {
        w->setEnabled(editable);
        paint(w, editable ? editableColour : readOnlyColour);
    }
    // The inquiry names are read only when the list is empty; each item keeps its numinca as data,
    // which sampleExit passes on.
    if (editable && dblInquerito->count() == 0) {
        vetra::db::Query q(m_db);
        vetra::spraying::openInquiryNames(q);
        for (q.first(); !q.eof(); q.next())
            dblInquerito->addItem(q.field(QStringLiteral("descinca")).asString().trimmed(),
                                  q.field(QStringLiteral("numinca")).asInt());
        dblInquerito->setCurrentIndex(-1);
    } else if (!editable) {
        dblInquerito->clear();
    }
}

BulletinKey TfrmBorrifSequencia::key() const
{
    // The number comes from the bulletin field, with the first operation value; it is used for
    // counting, checking and inserting houses.
    return {vetra::ui::toInt(txtnumbole), operation(), district()};
}

QString TfrmBorrifSequencia::districtDigit() const
{
    return vetra::spraying::districtDigit(district());
}

void TfrmBorrifSequencia::LimpaCampos()
{
    // The bulletin number, its hidden register code and m_bulletin are kept, so the same bulletin
    // can take the next house.
    for (QLineEdit *e : {txtseqbole, txtcodamp, txtnumquat, txtnomprop, txtcodlogr, txtseqlogr, txttiplogr, txtdeslogr,
                         txtnumende, txtnumapto, txtquacarg, txtobsborr})
        e->clear();
    for (QComboBox *c : {txtproutil, txtuniborr, txtmotirec})
        c->setCurrentIndex(-1);
    dblInquerito->setCurrentIndex(-1);
}

void TfrmBorrifSequencia::btnincluirClick()
{
    // With no bulletin on screen, its number is asked; cancelling or leaving it blank ends here
    // with no mode opened.
    if (txtnumbole->text().trimmed().isEmpty()) {
        const std::optional<QString> typed =
            vetra::ui::inputQuery(this, QStringLiteral("Borrifação"), QStringLiteral("Nº do boletim"));
        // Without a bulletin there is nothing to number the house from.
        if (!typed || typed->trimmed().isEmpty())
            return;
        bool whole = false;
        const int number = typed->trimmed().toInt(&whole);
        // A number that is not whole skips the lookup and gets the same "not found" message as an
        // unknown bulletin.
        const std::optional<vetra::spraying::OlderBulletinHeadline> headline =
            whole ? vetra::spraying::readOlderHeadline(m_db, {number, operation(), district()}) : std::nullopt;
        if (!headline) {
            info(QStringLiteral("Boletim não encontrado"));
            return;
        }
        vetra::ui::showText(txtnumbole, QString::number(number));
        m_bulletin.key = {number, operation(), district()};
        m_bulletin.category = headline->category;
        // Unlike askBulletin, this way in takes the bulletin's situation; a null situation is kept
        // as empty.
        m_bulletin.situation = headline->situation.isNull() ? QString() : headline->situation.toString();
    }
    AbreModo(QStringLiteral("i"));
    // The sequence holds the district digit, the letter and the bulletin number: for bulletin
    // "123" at most 5 characters.
    txtseqbole->setMaxLength(int(txtnumbole->text().size()) + 2);
    const QString number = txtnumbole->text().trimmed();
    // Yes makes the next code from the count of stored houses: with 2 houses stored, the letter is
    // houseLetter(2).
    if (vetra::ui::messages().confirm(QStringLiteral("Deseja cadastrar o início da sequência"), this)) {
        const int houses = vetra::spraying::countHouses(m_db, key());
        // A bulletin holding olderMaxHouses houses takes no more; number and sequence are cleared.
        if (houses >= vetra::spraying::olderMaxHouses) {
            info(QStringLiteral("O boletim não suporta mais amostra."));
            txtnumbole->clear();
            txtseqbole->clear();
            return;
        }
        vetra::ui::showText(txtseqbole, districtDigit() + vetra::spraying::houseLetter(houses) + number);
        setSampleLooks(namesSample());
        (namesSample() ? txtcodamp : txtnumquat)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // No lets the user type a sequence code; cancelling gives an empty code, which fails the check
    // below.
    const QString code =
        vetra::ui::inputQuery(this, QStringLiteral("Borrifação"), QStringLiteral("Nº da sequência")).value_or(QString())
            .trimmed()
            .toUpper();
    // A code conforms when it is the district digit, a letter from A to N, then exactly the
    // bulletin number: for bulletin "57", the digit, "C" and "57" pass, while a trailing extra
    // digit fails on length.
    const bool conforming = code.size() >= 2 && code.at(1) >= QLatin1Char('A') && code.at(1) <= QLatin1Char('N')
                            && code.left(1) == districtDigit() && code.mid(2, number.size()) == number
                            && code.size() == number.size() + 2;
    if (!conforming) {
        vetra::ui::messages().warning(QStringLiteral("Código da sequência fora de conformidade"), this);
        FechaModo();
        return;
    }
    // A code already stored for the bulletin is refused and the mode closed.
    if (vetra::spraying::houseExists(m_db, key(), code)) {
        info(QStringLiteral("Sequência já cadastrada para esse boletim"));
        FechaModo();
        return;
    }
    // The length was already checked, so this shows the typed code whole.
    vetra::ui::showText(txtseqbole, code.left(number.size() + 2));
}

void TfrmBorrifSequencia::CarregaSequencia(const QString &mode)
{
    // The mode opens before the prompt; cancelling it closes the mode again.
    AbreModo(mode);
    const std::optional<QString> code =
        vetra::ui::inputQuery(this, QStringLiteral("Borrifação"), QStringLiteral("Nº da sequência"));
    if (!code) {
        FechaModo();
        return;
    }
    // The code is upper-cased, as stored codes are.
    showHouse(code->trimmed().toUpper());
}

void TfrmBorrifSequencia::readRowAgain()
{
    // The house on screen is read again by its sequence; in alter mode the focus goes to the block
    // when it is open.
    showHouse(txtseqbole->text().trimmed());
    if (vModo() == QLatin1String("a") && txtnumquat->isEnabled())
        txtnumquat->setFocus(Qt::OtherFocusReason);
}

void TfrmBorrifSequencia::showHouse(const QString &code)
{
    // Reads use the second operation value, like alterations and deletions.
    const BulletinKey houses{vetra::ui::toInt(txtnumbole), operationOfHouses(), district()};
    vetra::db::AsRead asRead;
    const std::optional<OlderHouse> h = vetra::spraying::readOlderHouse(m_db, houses, code, &asRead);
    // The row as read is stored even when nothing is found; a missing house leaves the fields as
    // they were.
    setShownAsRead(asRead);
    if (!h) {
        info(QStringLiteral("Sequência não cadastrada"));
        return;
    }
    vetra::ui::showText(txtseqbole, code);
    vetra::ui::showText(txtcodamp, h->codamp);
    vetra::ui::showText(txtnumquat, h->numquat);
    vetra::ui::showText(txtnomprop, h->nomprop);
    vetra::ui::showText(txtcodlogr, h->codlogr.toString());
    vetra::ui::showText(txtseqlogr, h->seqlogr.toString());
    vetra::ui::showText(txttiplogr, h->tiplogr);
    vetra::ui::showText(txtdeslogr, h->deslogr);
    vetra::ui::showText(txtnumende, h->numende.toString());
    vetra::ui::showText(txtnumapto, h->numapto);
    // The load is shown with one decimal, width 8 and a comma: 2.5 shows as "     2,5".
    vetra::ui::showText(txtquacarg, h->quacarg.isNull() ? QString() : QString::asprintf("%8.1f", h->quacarg.toDouble()).replace(u'.', u','));
    // The product is matched by its text; one not in the list leaves nothing selected.
    txtproutil->setCurrentIndex(txtproutil->findText(h->proutil));
    // A null part or reason leaves that list as it was.
    if (!h->uniborr.isNull())
        txtuniborr->setCurrentIndex(h->uniborr.toInt());
    if (!h->motirec.isNull())
        txtmotirec->setCurrentIndex(h->motirec.toInt());
    vetra::ui::showText(txtobsborr, h->obsborr);
}

bool TfrmBorrifSequencia::ValidaCampos()
{
    const auto fail = [this](const QString &message, QWidget *field) { return refuse(field, message); };
    // Situation "0" (worked) requires owner, load, product and part; "1" requires the reason; any
    // other or empty situation requires neither group.
    const bool worked = m_bulletin.situation == QLatin1String("0");
    const bool notWorked = m_bulletin.situation == QLatin1String("1");
    const auto blank = [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    // The bulletin and its sequence are given by the way in, not typed: Cancelar starts again.
    if (blank(txtnumbole))
        return fail(QStringLiteral("Boletim obrigatório"), bitCancelar);
    if (blank(txtseqbole))
        return fail(QStringLiteral("Sequência do boletim obrigatório"), bitCancelar);
    if (blank(txtcodamp) && namesSample())
        return fail(QStringLiteral("Informe o código da amostra para a categoria selecionada"), txtcodamp);
    if (blank(txtnumquat))
        return fail(QStringLiteral("Quarteirão obrigatório"), txtnumquat);
    if (worked && blank(txtnomprop))
        return fail(QStringLiteral("Proprietário obrigatório"), txtnomprop);
    if (blank(txtcodlogr) || blank(txtdeslogr))
        return fail(QStringLiteral("Logradouro obrigatório"), txtdeslogr);
    if (blank(txtnumende))
        return fail(QStringLiteral("Número do endereço obrigatório"), txtnumende);
    if (worked && blank(txtquacarg))
        return fail(QStringLiteral("Quantidade de cargas obrigatória"), txtquacarg);
    if (worked && txtproutil->currentIndex() < 0)
        return fail(QStringLiteral("Produto utilizado obrigatório"), txtproutil);
    if (worked && txtuniborr->currentIndex() < 0)
        return fail(QStringLiteral("Unidade borrifada obrigatório"), txtuniborr);
    if (notWorked && txtmotirec->currentIndex() < 0)
        return fail(QStringLiteral("Casa não trabalhada, motivo obrigatório"), txtmotirec);
    // Every load stored lies in 0 < load <= 10, as the house editor keeps it.
    if (!blank(txtquacarg)) {
        // A load that does not read as a number gets the too-low message; one above maxLoad gets
        // the too-high one.
        const std::optional<double> load = loadOf(txtquacarg->text());
        if (!load || *load <= 0)
            return fail(tooLowLoad, txtquacarg);
        if (*load > vetra::spraying::maxLoad)
            return fail(tooHighLoad, txtquacarg);
    }
    return true;
}

OlderHouse TfrmBorrifSequencia::houseOf() const
{
    OlderHouse h;
    h.codamp = txtcodamp->text().trimmed();
    h.numquat = txtnumquat->text().trimmed();
    h.nomprop = txtnomprop->text().trimmed();
    h.codlogr = intOrNull(txtcodlogr->text());
    h.seqlogr = intOrNull(txtseqlogr->text());
    h.tiplogr = txttiplogr->text().trimmed();
    h.deslogr = txtdeslogr->text().trimmed();
    h.numende = intOrNull(txtnumende->text());
    h.numapto = txtnumapto->text().trimmed();
    const std::optional<double> load = loadOf(txtquacarg->text());
    h.quacarg = load ? QVariant(*load) : QVariant();
    h.proutil = txtproutil->currentText();
    h.uniborr = indexOrNull(txtuniborr);
    h.motirec = indexOrNull(txtmotirec);
    h.obsborr = txtobsborr->text().trimmed();
    return h;
}

void TfrmBorrifSequencia::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    const QString code = txtseqbole->text().trimmed();
    // The bulletin's situation is stored with the house as a number, or null when the bulletin has
    // none.
    const QVariant situation = m_bulletin.situation.isEmpty() ? QVariant() : QVariant(m_bulletin.situation.toInt());
    vetra::spraying::insertOlderHouse(m_db, key(), code, situation, houseOf(), vetra::framework::session().vCdauxsan2);
    // No clears the screen, forgets the bulletin and closes the screen.
    if (!vetra::ui::messages().confirm(QStringLiteral("Sequência cadastrada com sucesso, deseja continuar?"), this,
                                       {}, QMessageBox::Yes)) {
        leaveAfterLastInsert(true);
        return;
    }
    // Owner, apartment, load and part are cleared; block, street, number, product and reason stay
    // for the next house.
    txtnomprop->clear();
    txtnumapto->clear();
    txtquacarg->clear();
    txtuniborr->setCurrentIndex(-1);
    // The next letter follows the code's own: a code at letter index 3 leads to index 4, and
    // reaching olderMaxHouses ends the insertion with the screen left open.
    const int next = vetra::spraying::houseLetterIndex(code) + 1;
    if (next >= vetra::spraying::olderMaxHouses) {
        info(QStringLiteral("Sequências completas"));
        leaveAfterLastInsert(false);
        return;
    }
    // The new code keeps the district digit of the saved one and ends with the bulletin number.
    vetra::ui::showText(txtseqbole, code.left(1) + vetra::spraying::houseLetter(next) + txtnumbole->text().trimmed());
    txtnumquat->setFocus(Qt::OtherFocusReason);
}

void TfrmBorrifSequencia::leaveAfterLastInsert(bool close)
{
    // The fields, the mode and the bulletin are all reset, so another way in is needed for the
    // next house.
    LimpaCampos();
    FechaModo();
    m_bulletin = {};
    txtcodamp->setEnabled(false);
    txtmotirec->setEnabled(false);
    if (close)
        reject();
}

void TfrmBorrifSequencia::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    // The key uses the second operation value, the same one the house was read with.
    const BulletinKey houses{vetra::ui::toInt(txtnumbole), operationOfHouses(), district()};
    vetra::spraying::updateOlderHouse(m_db, houses, txtseqbole->text().trimmed(), houseOf(),
                                      vetra::framework::session().vCdauxsan2, shownAsRead());
    // The house stays on screen as it now stands (the typist's stamp included): a further change
    // is made over that.
    vetra::db::AsRead saved;
    vetra::spraying::readOlderHouse(m_db, houses, txtseqbole->text().trimmed(), &saved);
    setShownAsRead(saved);
    info(QStringLiteral("Sequência altera com sucesso,"));
}

void TfrmBorrifSequencia::ExcluiRegistro()
{
    const BulletinKey houses{vetra::ui::toInt(txtnumbole), operationOfHouses(), district()};
    const QString code = txtseqbole->text().trimmed();
    // Only the last house may go: a later house in the bulletin stops the deletion before the
    // checks or the confirmation.
    if (vetra::spraying::laterHouseExists(m_db, houses, code)) {
        info(QStringLiteral("Somente o ultimo registro pode ser excluído."));
        return;
    }
    if (!ValidaCampos())
        return;
    if (!vetra::ui::messages().confirm(QStringLiteral("O registro sera excluído definitivamente.\rDeseja continuar?"), this))
        return;
    // The row as read is passed with the delete; afterwards the fields are cleared and the mode
    // stays open.
    vetra::spraying::deleteOlderHouse(m_db, houses, code, shownAsRead());
    info(QStringLiteral("Registro excluído com sucesso."));
    LimpaCampos();
}

void TfrmBorrifSequencia::txtnumquatExit()
{
    // Spaces are removed and the block is zero-padded to 5 characters: "12" becomes "00012"; a
    // blank block is left alone.
    QString block = txtnumquat->text();
    block.remove(u' ');
    if (block.isEmpty())
        return;
    block = block.rightJustified(5, u'0');
    vetra::ui::showText(txtnumquat, block);
    // A block the district does not have is cleared and refused, with the focus sent back to it.
    if (!vetra::spraying::districtHasBlock(m_db, district(), block)) {
        txtnumquat->clear();
        refuse(txtnumquat, QStringLiteral("Quarteirão não Cadastrado"));
    }
}

void TfrmBorrifSequencia::txtquacargExit()
{
    const QString text = txtquacarg->text().trimmed();
    if (text.isEmpty())
        return;
    // Only "0" or "5" may follow the comma: "2,5" passes, "2,25" and "2,50" are refused.
    const int comma = int(text.indexOf(u','));
    if (comma >= 0) {
        const QString decimals = text.mid(comma + 1);
        if (decimals != QLatin1String("5") && decimals != QLatin1String("0")) {
            refuse(txtquacarg, QStringLiteral("Valor Invalido!\rVerifique se a quantidade de larvicida: que você esta "
                                              "informando tem um valor diferente de 0 ou 5 depois da virgula. "));
            return;
        }
    }
    const std::optional<double> load = loadOf(text);
    if (!load) {
        vetra::ui::messages().error(QStringLiteral("'%1' não é um valor válido.").arg(text), this);
        vetra::ui::focusField(txtquacarg);
        return;
    }
    // The load is shown in the stored format: "3" becomes "     3,0".
    vetra::ui::showText(txtquacarg, QString::asprintf("%8.1f", *load).replace(u'.', u','));
}

void TfrmBorrifSequencia::sampleExit()
{
    const QString code = txtcodamp->text().trimmed();
    // The sample is looked up only when both its code and an inquiry are given.
    if (code.isEmpty() || dblInquerito->currentIndex() < 0)
        return;
    vetra::db::Query q(m_db);
    vetra::spraying::openInquirySample(q, code, dblInquerito->currentData());
    // With no matching sample every address field is emptied, and then the message is shown.
    const auto text = [&q](const char *c) { return q.isEmpty() ? QString() : q.field(QString::fromLatin1(c)).asString().trimmed(); };
    vetra::ui::showText(txtnumquat, text("numquart"));
    vetra::ui::showText(txtnomprop, text("nompropri"));
    vetra::ui::showText(txtcodlogr, text("codlograd"));
    vetra::ui::showText(txtseqlogr, text("seqlograd"));
    vetra::ui::showText(txttiplogr, text("tipolograd"));
    vetra::ui::showText(txtdeslogr, text("desclograd"));
    vetra::ui::showText(txtnumende, text("numendprop"));
    vetra::ui::showText(txtnumapto, text("aptocomprop"));
    if (q.isEmpty())
        info(QStringLiteral("Amostra não encontrada!"));
}

void TfrmBorrifSequencia::takeStreet(const vetra::registers::StreetHandBack &street)
{
    // The street's code, segment, type and name are written into the four street edits.
    vetra::registers::writeStreetToEdits(street, {txtcodlogr, txtseqlogr, txttiplogr, txtdeslogr});
}

void TfrmBorrifSequencia::streetCodeEnter()
{
    const QString code = txtcodlogr->text().trimmed();
    if (code.isEmpty())
        return;
    // The code is converted with the UI integer conversion before the search.
    const auto search = vetra::registers::StreetViewSearch::byCode(vetra::ui::toInt(code));
    vetra::db::Query streets(m_db);
    search.run(streets);
    if (streets.isEmpty()) {
        refuse(txtcodlogr, QStringLiteral("Numero de logradouro não encontrado!"));
        return;
    }
    // One match is taken directly; several open the street list dialog, which hands the chosen
    // street back through takeStreet.
    if (streets.recordCount() == 1) {
        takeStreet(vetra::registers::StreetHandBack::fromCurrentRow(streets));
    } else {
        const vetra::registers::StreetNameList list{search, QStringLiteral("Logradouro nº: ") + code,
                                                    [this](const vetra::registers::StreetHandBack &s) { takeStreet(s); }};
        vetra::framework::screens().open(QStringLiteral("TfrmRelacaoLograd"), this,
                                         [&](QWidget *dialog) { vetra::framework::handOver(dialog, list); });
    }
    // After one match or the list, the focus moves to the next field.
    focusNextChild();
}

void TfrmBorrifSequencia::streetNameEnter()
{
    const QString name = txtdeslogr->text().trimmed();
    if (name.isEmpty())
        return;
    const auto take = [this](const vetra::registers::StreetHandBack &s) { takeStreet(s); };
    // offerStreets deals with the name search; false means no street was taken, and then the four
    // street edits are cleared and the focus goes back to the name.
    if (vetra::registers::offerStreets(this, m_db, vetra::registers::StreetViewSearch::byNamePrefix(name), 2, name, take))
        return;
    vetra::registers::clearStreetEdits({txtcodlogr, txtseqlogr, txttiplogr, txtdeslogr});
    txtdeslogr->setFocus(Qt::OtherFocusReason);
}
