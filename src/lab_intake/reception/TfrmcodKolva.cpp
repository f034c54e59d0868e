/*
 * Receives a protocol into the laboratory. Leaving the protocol field lists that protocol's
 * uncoded bulletins in two trees, split by arrival, and shows the counts in status panel 0.
 * Leaving the code field checks the typed code. Ok gives the code to the protocol and shows every
 * bulletin under that code in the third tree. Verificar opens a chooser screen by class name,
 * preset with Edit1's code when one is given, and Adm Cod runs the code administration as an inner
 * window. Every database call goes through db(), the main connection.
 */
#include "lab_intake/reception/TfrmcodKolva.h"

#include "lab_intake/records/protocols/PrintRequests.h"
#include "lab_intake/reception/ReceptionSupport.h"
#include "lab_intake/reception/TfrmcodkolvaAdm.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/records/reception/Reception.h"
#include "framework/InnerWindow.h"
#include "framework/FormBuilder.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using vetra::framework::session;
using vetra::lab_intake::inquiryNumber;
using vetra::ui::messages;

namespace {

// The chooser is looked up in the screen registry by this class name. When open reports false, a
// warning says the form is not available.
const QString chooserClass = QStringLiteral("TfrmSelRelLabProtocolo");

} // namespace

TfrmcodKolva::TfrmcodKolva(QWidget *parent)
    : MasterDetailView(parent)
{
    setObjectName(QStringLiteral("frmcodKolva"));
    setWindowTitle(QStringLiteral("040 - Recebimento KOLVA"));

    txtproto = makeField<QLineEdit>(QStringLiteral("txtproto"));
    txtcodlab = makeField<QLineEdit>(QStringLiteral("txtcodlab"));
    txtcodlab->setValidator(new vetra::framework::UpperCaseValidator(txtcodlab));
    // A code is limited to seven characters as typed. The length check in checkLabCodeFormat still
    // applies when Ok is pressed.
    txtcodlab->setMaxLength(7);
    btnok = makeButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    btnlimpar = makeButton(QStringLiteral("btnlimpar"), QStringLiteral("&Limpar"));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    TreeView1 = addTree({.name = QStringLiteral("TreeView1"), .caption = QStringLiteral("Boletins para o cadastro")});
    // Late bulletins stand out in red.
    TreeView3 = addTree({.name = QStringLiteral("TreeView3"), .caption = QStringLiteral("Boletins fora da data prevista"),
                         .textColour = Qt::red});
    TreeView2 = addTree({.name = QStringLiteral("TreeView2"), .caption = QStringLiteral("Incorporados ao cod KOLVA")});
    Edit1 = makeField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("Código do laboratório para verificar"));
    Edit1->setValidator(new vetra::framework::UpperCaseValidator(Edit1));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Verificar"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Adm Cod"));

    auto *top = new QHBoxLayout;
    vetra::framework::FormBuilder(top, this)
        .row({{QStringLiteral("Protocolo:"), txtproto}, {QStringLiteral("Cod KOLVA:"), txtcodlab}, btnok, btnlimpar, btnsair});
    top->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(viewRow(), 1);
    layout->addLayout(vetra::framework::FormBuilder::buttonRow({Edit1, BitBtn1}, {BitBtn2}));
    layout->addWidget(createStatusBar(QStringLiteral("stbPrincipal"), 1));
    resize(760, 520);

    // Each exit decides itself where the focus goes; a screen on its way out checks nothing.
    onLeave(txtproto, [this] {
        if (isVisible())
            txtprotoExit();
        return true;
    });
    onLeave(txtcodlab, [this] {
        if (isVisible())
            txtcodlabExit();
        return true;
    });
    connect(btnok, &QPushButton::clicked, this, &TfrmcodKolva::btnokClick);
    connect(btnlimpar, &QPushButton::clicked, this, &TfrmcodKolva::btnlimparClick);
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmcodKolva::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmcodKolva::BitBtn2Click);
    setCancelButton(btnsair);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

vetra::db::Database &TfrmcodKolva::db() const
{
    return vetra::db::mainConnection();
}

void TfrmcodKolva::txtprotoExit()
{
    const QString typed = txtproto->text().trimmed();
    if (!typed.isEmpty()) {
        // Not a whole number: the conversion's error box, as any statement fed such a number.
        const int numproto = vetra::ui::toInt(typed);
        // A protocol that already has a laboratory code is refused and the field is emptied. Both
        // bulletin trees keep whatever they showed before.
        const QString given = vetra::lab_intake::receivedCode(db(), inquiryNumber(), numproto);
        if (!given.isEmpty()) {
            refuse(txtproto, QStringLiteral("O protocolo ") + typed
                                 + QStringLiteral(" já esta registrado com o código do laboratório número \r") + given
                                 + QStringLiteral("."));
            txtproto->clear();
        } else {
            // Both lists are rebuilt from scratch each time the field is left holding a protocol
            // number.
            TreeView1->clear();
            TreeView3->clear();
            QList<QTreeWidgetItem *> inTime;
            QList<QTreeWidgetItem *> late;
            for (const vetra::lab_intake::ArrivingBulletin &b :
                 vetra::lab_intake::arrivingBulletins(db(), inquiryNumber(), numproto)) {
                (b.arrival == vetra::lab_intake::Arrival::InTime ? inTime : late) << masterNode(QString::number(b.numboletim), b.samples);
            }
            TreeView1->addTopLevelItems(inTime);
            TreeView3->addTopLevelItems(late);
        }
    }
    // The field is read again after the checks, so a refused protocol, now empty, clears panel 0.
    // For example, 3 bulletins with 14 samples show "3 Boletins e 14 amostras.".
    const QString shown = txtproto->text().trimmed();
    if (shown.isEmpty()) {
        setStatusPanel(0, QString());
        return;
    }
    const auto size = vetra::lab_intake::protocolSize(db(), inquiryNumber(), vetra::ui::toInt(shown));
    setStatusPanel(0, QStringLiteral("%1 Boletins e %2 amostras.").arg(size.bulletins).arg(size.samples));
}

void TfrmcodKolva::txtcodlabExit()
{
    // Only Duplicate and Invalid are acted on. Duplicate gives an error refusal and Invalid a
    // warning, and both empty the field; any other outcome leaves the code as typed.
    const vetra::lab_intake::LabCodeVerdict verdict = vetra::lab_intake::checkLabCode(db(), txtcodlab->text(), inquiryNumber());
    using Outcome = vetra::lab_intake::LabCodeVerdict::Outcome;
    if (verdict.outcome == Outcome::Duplicate) {
        refuse(txtcodlab, verdict.message);
        txtcodlab->clear();
    } else if (verdict.outcome == Outcome::Invalid) {
        refuse(txtcodlab, verdict.message, Refusal::Warning);
        txtcodlab->clear();
    }
}

void TfrmcodKolva::btnokClick()
{
    const QString typedCode = txtcodlab->text().trimmed();
    if (typedCode.isEmpty()) {
        refuse(txtcodlab, vetra::lab_intake::receptionMessage::noCode);
        return;
    }
    // Reached by its key without leaving the code field, the code's form was not checked yet.
    const vetra::lab_intake::LabCodeVerdict form =
        vetra::lab_intake::checkLabCodeFormat(vetra::lab_intake::normalizeLabCode(typedCode));
    // A code in the wrong form is handled like the Invalid case on exit: a warning, then the field
    // is emptied, before anything is written.
    if (!form.ok()) {
        refuse(txtcodlab, form.message, Refusal::Warning);
        txtcodlab->clear();
        return;
    }
    const int numproto = vetra::ui::toInt(txtproto);
    vetra::lab_intake::ReceptionResult result;
    try {
        result = vetra::lab_intake::receiveProtocol(db(), inquiryNumber(), numproto, typedCode, session().userCode());
    } catch (const vetra::lab_intake::IntakeRefused &refused) {
        using About = vetra::lab_intake::IntakeRefused::About;
        // The refusal goes to the field it concerns: a Protocol refusal goes to the protocol field
        // and every other kind to the code field. Nothing else on screen changes.
        refuse(refused.about() == About::Protocol ? txtproto : txtcodlab, refused.message());
        return;
    }

    // TreeView2 holds only the latest code. Its root is the code, and its children are every
    // bulletin the database now lists under that code, not only this protocol's.
    TreeView2->clear();
    auto *root = new QTreeWidgetItem(QStringList{result.code});
    QList<QTreeWidgetItem *> bulletins;
    for (const vetra::lab_intake::CodedBulletin &b : vetra::lab_intake::bulletinsWithCode(db(), inquiryNumber(), result.code))
        bulletins << masterNode(QString::number(b.numboletim), b.samples);
    root->addChildren(bulletins);
    TreeView2->addTopLevelItem(root);
    root->setExpanded(true);

    messages().info(QStringLiteral("Amostras incorporadas ao código do laboratório com sucesso"), this);
    // The code is copied into Edit1, so Verificar can then open the chooser already preset with
    // it.
    vetra::ui::showText(Edit1, result.code);
}

void TfrmcodKolva::btnlimparClick()
{
    clearViews();
    txtproto->clear();
    txtcodlab->clear();
    // The focus returns to the protocol field, ready for the next reception.
    txtproto->setFocus();
}

void TfrmcodKolva::BitBtn1Click()
{
    const QString code = Edit1->text().trimmed();
    vetra::framework::ScreenRegistry::Prepare prepare;
    // When Edit1 is blank, prepare stays empty and the chooser opens without a preset.
    if (!code.isEmpty()) {
        prepare = [code](QWidget *chooser) {
            vetra::framework::handOver(chooser, vetra::lab_intake::ConferencePreset{code});
        };
    }
    if (!vetra::framework::screens().open(chooserClass, this, prepare))
        messages().warning(QStringLiteral("Formulário não disponível."), this);
}

void TfrmcodKolva::BitBtn2Click()
{
    // The administration dialog lives on the stack and runs modally inside runInnerWindow, which
    // returns once the dialog closes.
    TfrmcodkolvaAdm adm(this);
    vetra::framework::runInnerWindow(this, [&] { adm.exec(); });
}
