// The small-box family, once for every member: its buttons sit in one row under everything else
// (over it, for a list under its commands; a notice may stand below) and never become the default,
// the closing button (or the window's own, for a box without one) and Esc do what the member says;
// and, over a box made here, OK runs the checks in order, stops at the first refusal, then asks and
// hands over.

#include "support/Keyboard.h"
#include "support/StaffFixture.h"

#include "canine_survey/human_cases/TfrmApresentaCodEnd.h"
#include "canine_survey/older_samples/TfrmNumeroLote.h"
#include "canine_survey/printing/TfrmResumoBoletim.h"
#include "canine_survey/search/TfrmMultiplosCodigoCategoria.h"
#include "collars/operations/TfrmColeiraIndices.h"
#include "collars/operations/TfrmColeira_Ajuste.h"
#include "collars/planning/TfrmFiltro.h"
#include "framework/PromptDialog.h"
#include "framework/TfrmInformacoesRegistro.h"
#include "lab_intake/control_centre_dogs/TfrmAnimalOriundoCCZ_2.h"
#include "lab_intake/lookups/TfrmConsultaDetalhe.h"
#include "lab_intake/lookups/TfrmVerAmostra.h"
#include "lab_intake/quota_table/TfrmConsultaCota.h"
#include "lab_results/config/TfrmGerenciamentoResultado.h"
#include "lab_results/control_centre/TfrmBoletimDiarioCCZ.h"
#include "lab_results/control_centre/TfrmCCZEntregaCao.h"
#include "lab_results/control_centre/TfrmEmConstrucao.h"
#include "lab_results/control_centre/TfrmTriagem.h"
#include "registers/streets/TfrmMenssagem.h"
#include "registers/territory/TfrmAreaAbrang.h"
#include "registers/territory/TfrmDistrito.h"
#include "shell/staff/TfrmAssinaturaDigital.h"
#include "shell/staff/TfrmTrocaSenha.h"
#include "shell/startup/TFRMSobre.h"
#include "shell/startup/TfrmUtilitarioSistema.h"
#include "spraying/bonus/TfrmSelAgenteBCMRI.h"
#include "spraying/bonus/TfrmSelAgenteBCMRIEncoleiramento.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using vetra::framework::PromptDialog;
using vetra::test::child;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

// Named: the test sources are built as one unit.
namespace prompt_family {

// One row of the family table: how to build a member and what both table-driven tests expect of it
// once it is shown.
struct Member
{
    const char *name;
    // Called anew for every box a test needs: once for the row test, and twice for the closing
    // test (once for the closing step, once for Esc) unless endsTheRun is set.
    std::function<std::unique_ptr<PromptDialog>()> make;
    // Compared in order with the objectNames from buttons(); an empty list means the box has no
    // row, so rowStart and below must stay empty too, since their checks read the first button.
    QStringList buttons;  // left to right
    const char *closer;   // the button that closes it without asking anything; nullptr: the window's own
    // The result() expected after the closer is clicked, or after close() when closer is nullptr.
    int closedAs;
    // Otherwise the box must be hidden with this result() after Esc is sent to the focused widget.
    int escResult; // -1: Esc leaves it open
    // These widgets, and any label whose buddy is one of them, count as part of the row. Each must
    // overlap the first button vertically and lie left to right before the buttons.
    QStringList rowStart = {}; // beside the buttons, at the row's left
    bool onTop = false;        // the row over the rest
    // Left out of the content bounds. Each must be visible and start below the first button's
    // bottom edge.
    QStringList below = {};    // under the row
    bool endsTheRun = false;   // closing it frees it and ends the program: only Esc is tried here
};

// A function-local static, built on the first call and shared by both table tests; members are
// tested independently, so their order only affects the trace output.
const QList<Member> &members()
{
    // Trailing fields left out take their defaults. For example, TfrmColeira_Ajuste passes {},
    // false, {"memAviso"} to reach below, and TfrmUtilitarioSistema spells out every field to
    // reach endsTheRun.
    static const QList<Member> list{
        {"TfrmTrocaSenha", [] { return std::make_unique<TfrmTrocaSenha>(); }, {"bitOk", "bitCancelar"}, "bitCancelar",
         QDialog::Rejected, QDialog::Rejected},
        {"TfrmMenssagem", [] { return std::make_unique<TfrmMenssagem>(); }, {"BitBtn1", "BitBtn2"}, "BitBtn2",
         QDialog::Rejected, -1},
        {"TFRMSobre", [] { return std::make_unique<TFRMSobre>(); }, {"btnOk"}, "btnOk", QDialog::Accepted, QDialog::Accepted},
        {"TfrmDistrito", [] { return std::make_unique<TfrmDistrito>(); }, {"bitAjuda", "bitSair"}, "bitSair",
         QDialog::Rejected, -1},
        {"TfrmApresentaCodEnd", [] { return std::make_unique<TfrmApresentaCodEnd>(); }, {"btnOK", "btnFechar"},
         "btnFechar", QDialog::Rejected, QDialog::Rejected, {"DBNavigator1"}},
        // Esc types a character in the grid, and any character chooses.
        {"TfrmNumeroLote", [] { return std::make_unique<TfrmNumeroLote>([](const QString &) {}); }, {"bmpOK"}, "bmpOK",
         QDialog::Accepted, QDialog::Accepted},
        {"TfrmMultiplosCodigoCategoria", [] { return std::make_unique<TfrmMultiplosCodigoCategoria>(); },
         {"bmpCancelar", "bmpLimpar", "bmpOK"}, "bmpCancelar", QDialog::Rejected, -1},
        {"TfrmResumoBoletim", [] { return std::make_unique<TfrmResumoBoletim>(25); }, {"btnsair"}, "btnsair",
         QDialog::Accepted, -1},
        {"TfrmColeiraIndices", [] { return std::make_unique<TfrmColeiraIndices>(); }, {"bmpAlterar", "bmpSair"}, "bmpSair",
         QDialog::Rejected, QDialog::Rejected},
        {"TfrmFiltro", [] { return std::make_unique<TfrmFiltro>(); }, {"btnFiltrar", "btnSair"}, "btnSair",
         QDialog::Rejected, QDialog::Rejected},
        {"TfrmConsultaCota", [] { return std::make_unique<TfrmConsultaCota>(); }, {"bmpOk", "bmbCancelar"}, "bmbCancelar",
         QDialog::Rejected, QDialog::Rejected},
        {"TfrmConsultaDetalhe", [] { return std::make_unique<TfrmConsultaDetalhe>(); }, {"BitBtn1"}, "BitBtn1",
         QDialog::Rejected, -1},
        {"TfrmVerAmostra", [] { return std::make_unique<TfrmVerAmostra>(); }, {"BitBtn1"}, "BitBtn1", QDialog::Rejected, -1},
        {"TfrmEmConstrucao", [] { return std::make_unique<TfrmEmConstrucao>(); }, {"BitBtn1"}, "BitBtn1",
         QDialog::Accepted, QDialog::Accepted},
        {"TfrmInformacoesRegistro", [] { return std::make_unique<TfrmInformacoesRegistro>(); }, {"bitOk"}, "bitOk",
         QDialog::Accepted, QDialog::Accepted},
        {"TfrmColeira_Ajuste", [] { return std::make_unique<TfrmColeira_Ajuste>(); }, {"bmpAjustar", "bmpCancelar"},
         "bmpCancelar", QDialog::Rejected, QDialog::Rejected, {}, false, {"memAviso"}},
        {"TfrmAreaAbrang", [] { return std::make_unique<TfrmAreaAbrang>(); }, {"bitAjuda", "bitSair"}, "bitSair",
         QDialog::Rejected, -1, {"bitConsultar", "bitImportar"}, true},
        {"TfrmAnimalOriundoCCZ_2", [] { return std::make_unique<TfrmAnimalOriundoCCZ_2>(); },
         {"btnAtualizar", "btnImprimir", "btnFechar"}, "btnFechar", QDialog::Rejected, -1, {"cbbDistrito", "cbbResultado"},
         true},
        {"TfrmSelAgenteBCMRI", [] { return std::make_unique<TfrmSelAgenteBCMRI>(); }, {"BitBtn1", "BitBtn2"}, "BitBtn2",
         QDialog::Rejected, QDialog::Rejected},
        {"TfrmSelAgenteBCMRIEncoleiramento", [] { return std::make_unique<TfrmSelAgenteBCMRIEncoleiramento>(); },
         {"BitBtn1", "BitBtn2"}, "BitBtn2", QDialog::Rejected, QDialog::Rejected},
        // Windows of one part, without a button row.
        {"TfrmGerenciamentoResultado", [] { return std::make_unique<TfrmGerenciamentoResultado>(); }, {}, nullptr,
         QDialog::Rejected, -1},
        {"TfrmAssinaturaDigital", [] { return std::make_unique<TfrmAssinaturaDigital>(1000, 7, QStringLiteral("ana")); },
         {}, nullptr, QDialog::Rejected, -1},
        {"TfrmBoletimDiarioCCZ", [] { return std::make_unique<TfrmBoletimDiarioCCZ>(); }, {}, nullptr, QDialog::Rejected, -1},
        {"TfrmCCZEntregaCao", [] { return std::make_unique<TfrmCCZEntregaCao>(); }, {}, nullptr, QDialog::Rejected, -1},
        {"TfrmTriagem", [] { return std::make_unique<TfrmTriagem>(); }, {}, nullptr, QDialog::Rejected, -1},
        {"TfrmUtilitarioSistema", [] { return std::make_unique<TfrmUtilitarioSistema>(); }, {}, nullptr, QDialog::Rejected,
         -1, {}, false, {}, true},
    };
    return list;
}

class PromptFamily : public vetra::test::StaffSqliteTest
{
protected:
    // Waits until the box is the active window, so that QApplication::focusWidget() and key
    // presses in the tests land inside it.
    static void show(QWidget &box)
    {
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    }
};

TEST_F(PromptFamily, ButtonsInOneRowUnderTheRestNeverTheDefault)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.name);
        auto box = m.make();
        show(*box);
        // Collects the row's names in the order buttons() returns them, so both membership and
        // left-to-right order are checked against the table.
        QStringList names;
        for (QPushButton *b : box->buttons())
            names << b->objectName();
        EXPECT_EQ(names, m.buttons);
        // The rest: what is neither in the row (a caption there included) nor under it.
        auto inRow = [&m](const QWidget *w) {
            const auto *label = qobject_cast<const QLabel *>(w);
            return qobject_cast<const QPushButton *>(w) || m.rowStart.contains(w->objectName())
                   || (label && label->buddy() && m.rowStart.contains(label->buddy()->objectName()));
        };
        // The bounds start inverted (0 and the full height) and close in on the visible content;
        // with no content at all, any button at y > 0 passes.
        int lowestContent = 0;
        int highestContent = box->height();
        // Only direct children are taken, so a container holding several fields counts by its own
        // geometry.
        for (QWidget *w : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() && !inRow(w) && !m.below.contains(w->objectName())) {
                // QRect::bottom() is top + height - 1, so the later strict y > lowestContent means
                // the buttons neither overlap nor touch the content.
                lowestContent = std::max(lowestContent, w->geometry().bottom());
                highestContent = std::min(highestContent, w->geometry().top());
            }
        }
        // Starting at -1 lets a widget at x = 0 pass. The value carries into the button loop, so
        // the first button must sit right of the last rowStart widget (e.g. bitImportar before
        // bitAjuda).
        int previousRight = -1;
        for (const QString &name : m.rowStart) {
            auto *w = child<QWidget>(box.get(), name);
            // Together with the next check, these say the two vertical ranges intersect; the
            // widget need not share the button's top.
            EXPECT_LE(w->geometry().top(), box->buttons().first()->geometry().bottom()) << name.toStdString();
            EXPECT_GE(w->geometry().bottom(), box->buttons().first()->geometry().top()) << name.toStdString();
            EXPECT_GT(w->x(), previousRight) << name.toStdString();
            previousRight = w->geometry().right();
        }
        for (QPushButton *b : box->buttons()) {
            // An autoDefault button in a QDialog becomes the default while it has focus, so Enter
            // would press it; both flags must be off.
            EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
            EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
            EXPECT_EQ(b->y(), box->buttons().first()->y()) << b->objectName().toStdString();
            if (m.onTop) {
                // For a row over the rest, the button's bottom edge must lie strictly above the
                // top of the highest content.
                EXPECT_LT(b->geometry().bottom(), highestContent) << b->objectName().toStdString();
            } else {
                EXPECT_GT(b->y(), lowestContent) << b->objectName().toStdString();
            }
            EXPECT_GT(b->x(), previousRight) << b->objectName().toStdString();
            previousRight = b->geometry().right();
        }
        for (const QString &name : m.below) {
            auto *w = child<QWidget>(box.get(), name);
            EXPECT_TRUE(w->isVisible()) << name.toStdString();
            EXPECT_GT(w->y(), box->buttons().first()->geometry().bottom()) << name.toStdString();
        }
    }
}

TEST_F(PromptFamily, TheClosingButtonAndEsc)
{
    for (const Member &m : members()) {
        SCOPED_TRACE(m.name);
        // Members that end the program when closed skip this step, so only Esc is tried on them.
        if (!m.endsTheRun) {
            auto box = m.make();
            show(*box);
            if (m.closer)
                QTest::mouseClick(child<QPushButton>(box.get(), QString::fromLatin1(m.closer)), Qt::LeftButton);
            else
                box->close();
            EXPECT_FALSE(box->isVisible());
            EXPECT_EQ(box->result(), m.closedAs);
        }
        // A fresh box, because the one above is already closed.
        auto box = m.make();
        show(*box);
        // Esc goes to whatever has focus, falling back to the box itself; for TfrmNumeroLote that
        // is the grid, which is why its Esc accepts.
        vetra::test::press(QApplication::focusWidget() ? QApplication::focusWidget() : box.get(), Qt::Key_Escape);
        EXPECT_EQ(box->isVisible(), m.escResult < 0);
        if (m.escResult >= 0) {
            EXPECT_EQ(box->result(), m.escResult);
        }
        // The recorder is not cleared inside the loop, so a message from any earlier member also
        // fails this check for every later one.
        EXPECT_TRUE(recorder->entries().isEmpty());
    }
}

// A box of two fields, its answer scripted.
class Probe : public PromptDialog
{
public:
    // Three checks in a fixed order: empty name, empty code, then code "0". Each returns an empty
    // string to pass or the text to show as its refusal.
    Probe()
    {
        name = makeField<QLineEdit>(QStringLiteral("edtNome"));
        code = makeField<QLineEdit>(QStringLiteral("edtCodigo"));
        // Each row pairs a caption with its field; FieldsAreNamedByTheirCaptions relies on the
        // caption becoming the field's buddy.
        form().row(QStringLiteral("Nome"), name).row(QStringLiteral("Código"), code);
        addCheck(name, [this] { return name->text().isEmpty() ? QStringLiteral("Digite o nome!") : QString(); });
        addCheck(code, [this] { return code->text().isEmpty() ? QStringLiteral("Digite o código!") : QString(); });
        addCheck(code, [this] { return code->text() == QLatin1String("0") ? QStringLiteral("Código invalido!") : QString(); });
        addOkButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
        addCancelButton(QStringLiteral("bitCancelar"), QStringLiteral("Cancelar"));
    }
    QLineEdit *name;
    QLineEdit *code;
    // What confirmed() returns, set by each case before OK is clicked.
    bool answer = true;
    int asked = 0;
    int handed = 0;

protected:
    // Counts the calls and returns the scripted answer; per the cases, it runs only once every
    // check has passed.
    bool confirmed() override
    {
        ++asked;
        return answer;
    }
    // Counts how many times the box handed over; per the cases, this happens only after a yes.
    void handOver() override { ++handed; }
};

TEST_F(PromptFamily, OkChecksInOrderThenAsksThenHandsOver)
{
    const struct
    {
        const char *name, *code;
        bool answer;
        // Exactly this text is expected as the single Info message, and nothing at all when
        // nullptr.
        const char *refusal; // nullptr: none
        // Name of the field expected to hold focus after a refusal; only checked when set.
        const char *focus;
        int asked, handed;
        // -1 means the box is expected to stay open.
        int result;
    } cases[] = {
        {"", "", true, "Digite o nome!", "edtNome", 0, 0, -1},
        {"ANA", "", true, "Digite o código!", "edtCodigo", 0, 0, -1},
        {"ANA", "0", true, "Código invalido!", "edtCodigo", 0, 0, -1},
        {"ANA", "7", false, nullptr, nullptr, 1, 0, -1},
        {"ANA", "7", true, nullptr, nullptr, 1, 1, QDialog::Accepted},
    };
    // For example, "ANA"/"0": the name check passes, the empty-code check passes, and the third
    // refuses with "Código invalido!". Focus lands on edtCodigo and confirmed() is never called.
    // "ANA"/"7" with a no answer is asked once but not handed over, and stays open.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.code);
        // Cleared per case, so the Info texts hold only this click's message.
        recorder->clear();
        Probe box;
        box.answer = c.answer;
        show(box);
        // An empty string types nothing, leaving the field empty for the checks.
        typeText(box.name, QString::fromUtf8(c.name));
        typeText(box.code, QString::fromUtf8(c.code));
        // Focus is put back on the name, so edtCodigo holding focus afterwards comes from the
        // refusal, not from the typing.
        box.name->setFocus();
        QTest::mouseClick(box.okButton(), Qt::LeftButton);
        // Exactly one message even when several checks would fail ("" / "" shows only the name's
        // refusal), so the checks stop at the first refusal.
        EXPECT_EQ(recorder->texts(Kind::Info), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{});
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        }
        EXPECT_EQ(box.asked, c.asked);
        EXPECT_EQ(box.handed, c.handed);
        // Visible while result is -1; otherwise the box must have closed with that result.
        EXPECT_EQ(box.isVisible(), c.result < 0);
        if (c.result >= 0) {
            EXPECT_EQ(box.result(), c.result);
        }
    }
}

TEST_F(PromptFamily, FieldsAreNamedByTheirCaptions)
{
    Probe box;
    show(box);
    for (QLineEdit *field : {box.name, box.code}) {
        // findChildren searches recursively by default, so captions nested inside the form's
        // layout widgets are found.
        const auto labels = box.findChildren<QLabel *>();
        // A field passes if any label in the box names it as its buddy.
        const bool named = std::any_of(labels.begin(), labels.end(), [field](QLabel *l) { return l->buddy() == field; });
        EXPECT_TRUE(named) << field->objectName().toStdString();
    }
}

} // namespace prompt_family
