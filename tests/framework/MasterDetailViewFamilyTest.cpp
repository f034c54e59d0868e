// The viewing side of the master-detail family, once for every member: each view is there, named
// by its caption (its label's buddy) or its accessible name, trees without header in one column of
// rows of one height, the views standing left to right as the member shows them while the focus
// visits them in the member's tab order, and the member's clearing empties every view. Then the
// family's node helpers on their own.

#include "support/StaffFixture.h"

#include "framework/MasterDetailView.h"
#include "lab_intake/older_protocols/TfrmDistritoProtocolo.h"
#include "lab_intake/older_protocols/Tfrmprotocolo.h"
#include "lab_intake/protocols/TfrmDistritoProtocolo2.h"
#include "lab_intake/reception/TfrmcodKolva.h"
#include "lab_intake/tracking/TfrmLabMovimentacaoAmostra.h"
#include "lab_results/release/TfrmLabLiberaResultado.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

using vetra::framework::MasterDetailView;
using vetra::test::child;

// Named: the test sources are built as one unit.
namespace master_detail_view_family {

// One view a member must show, found by its object name and matched against its caption,
// accessible name and optional colour; tree also picks the views that
// TreesHaveNoHeaderAndOneColumnOfRowsOfOneHeight checks.
struct ExpectedView
{
    const char *name;
    // A tree of master nodes (otherwise a list, a table, a text).
    bool tree;
    // The label over the view; empty: none, and accessibleName names the view.
    QString caption;
    // Compared for equality in every case, so a view listed with no accessible name must have an
    // empty one.
    QString accessibleName;
    // The default colour is invalid and skips the colour check. A valid one must be both the
    // view's Text colour and its caption's WindowText colour, so a coloured view needs a caption.
    QColor textColour = {};
};

// One screen of the family and what the tests expect of it. Its fields decide which suites take
// it: any tree view for TreeMembers, a non-empty tabOrder for FocusedMembers, and a clearButton
// for ClearingMembers.
struct ViewMember
{
    // Also names the test instances through memberName, so it may hold only letters, digits and
    // underscores, as gtest requires.
    const char *name;
    // Builds a fresh screen; SetUp calls it once per test.
    std::function<std::unique_ptr<MasterDetailView>()> make;
    // Every view listed here must also be in the screen's views().
    QList<ExpectedView> views;
    // Object names as they stand on screen, left to right.
    QStringList leftToRight;
    // Object names in the order the focus visits them.
    QStringList tabOrder;
    // The button whose click empties every view; none: the member has no such button.
    const char *clearButton = nullptr;
};

// gtest finds this by argument-dependent lookup and prints a failing parameter by its member name
// instead of its raw bytes.
void PrintTo(const ViewMember &m, std::ostream *os)
{
    *os << m.name;
}

// Wraps S's default constructor into a factory that returns the base pointer; S must derive from
// MasterDetailView.
template <class S>
std::function<std::unique_ptr<MasterDetailView>()> maker()
{
    return [] { return std::unique_ptr<MasterDetailView>(std::make_unique<S>()); };
}

// The table is a function-local static, built on the first call. Every later call, from
// INSTANTIATE_TEST_SUITE_P or over, gets the same vector.
const std::vector<ViewMember> &viewMembers()
{
    // Used only when the static table is initialised on the first call, for the two trees that
    // share this caption.
    const QString district = QStringLiteral("Distrito Sanitário");
    static const std::vector<ViewMember> members{
        {"DistritoProtocolo2",
         maker<TfrmDistritoProtocolo2>(),
         {{"trvAmostraDisponivel", true, QStringLiteral("Amostras:")},
          {"trvAmostraProtocolor", true, QStringLiteral("Protocolor:")},
          {"memResumo", false, QStringLiteral("Resumo:")}},
         {"trvAmostraDisponivel", "BitBtn1", "trvAmostraProtocolor", "memResumo"},
         {"trvAmostraDisponivel", "BitBtn1", "bmpRetirarada", "bmpLimpar", "trvAmostraProtocolor", "memResumo"},
         "bmpLimpar"},
        {"codKolva",
         maker<TfrmcodKolva>(),
         {{"TreeView1", true, QStringLiteral("Boletins para o cadastro")},
          {"TreeView3", true, QStringLiteral("Boletins fora da data prevista"), {}, QColor(Qt::red)},
          {"TreeView2", true, QStringLiteral("Incorporados ao cod KOLVA")}},
         {"TreeView1", "TreeView3", "TreeView2"},
         {"TreeView1", "TreeView3", "TreeView2", "Edit1"},
         "btnlimpar"},
        {"LabMovimentacaoAmostra",
         maker<TfrmLabMovimentacaoAmostra>(),
         // The two district trees share a caption; each is named for the stage it shows.
         {{"tvwDistrito", true, district, QStringLiteral("Distrito Sanitário: protocolos não recebidos pelo laboratório")},
          {"tvwLaboratorio", true, QStringLiteral("Laboratório"), QStringLiteral("Laboratório")},
          {"tvwDistrito2", true, district, QStringLiteral("Distrito Sanitário: resultados liberados")}},
         {"tvwDistrito", "tvwLaboratorio", "tvwDistrito2"},
         {"tvwDistrito", "tvwLaboratorio", "tvwDistrito2"}},
        {"LabLiberaResultado",
         maker<TfrmLabLiberaResultado>(),
         {{"tvwDistrito", true, {}, QStringLiteral("Protocolos")}, {"ltvPrincipal", false, {}, QStringLiteral("Amostras")}},
         {"tvwDistrito", "ltvPrincipal"},
         {"tvwDistrito", "ltvPrincipal"}},
        {"DistritoProtocolo",
         maker<TfrmDistritoProtocolo>(),
         {{"dbgSelecao", false, {}, QStringLiteral("Lista de boletins não protocolados")},
          {"stgProtocolo", false, {}, QStringLiteral("Lista de boletins a serem protocolados")}},
         {"dbgSelecao", "stgProtocolo", "Chart1"},
         {"dbgSelecao", "BitBtn1", "stgProtocolo", "edtTotalBoletim", "edtTotalAmostra", "bmpLimpar", "BitBtn4"}},
        {"protocolo",
         maker<Tfrmprotocolo>(),
         {{"ListBox2", false, QStringLiteral("Boletim")},
          {"ListBox3", false, QStringLiteral("Qte Coletadas")},
          {"ListBox1", false, QStringLiteral("A Protocolar")}},
         {"ListBox2", "ListBox3", "ListBox1"},
         {},
         // Choosing the other material starts the lists again.
         "radiosoro"},
    };
    return members;
}

// The labels of screen whose buddy is view.
QList<QLabel *> captionsOf(QWidget *screen, QWidget *view)
{
    // findChildren searches the whole widget tree under screen, so labels in nested layouts count
    // as well. Two labels buddied to one view make the caption check fail.
    QList<QLabel *> labels;
    for (QLabel *label : screen->findChildren<QLabel *>()) {
        if (label->buddy() == view)
            labels << label;
    }
    return labels;
}

// Maps the widget to global coordinates, so widgets under different parents can be compared by
// position.
QRect onScreen(QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Builds and shows the member's screen before each test. Every test reads geometry, focus or
// contents from that shown screen.
class MasterDetailViewFamily : public vetra::test::StaffSqliteTest, public ::testing::WithParamInterface<ViewMember>
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        screen = GetParam().make();
        screen->show();
        // Until the window is exposed, its layout has not settled, and the position checks would
        // compare meaningless rectangles.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }
    void TearDown() override
    {
        // The screen is destroyed before the base fixture tears down.
        screen.reset();
        StaffSqliteTest::TearDown();
    }

    // A missing child is recorded with its name but still returned as null, so callers must check
    // the result before using it.
    QWidget *view(const char *name) const
    {
        auto *w = child<QWidget>(screen.get(), QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::unique_ptr<MasterDetailView> screen;
};

TEST_P(MasterDetailViewFamily, EachViewIsNamedByItsCaptionOrItsAccessibleName)
{
    for (const ExpectedView &expected : GetParam().views) {
        QWidget *w = view(expected.name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(screen->views().contains(w)) << expected.name;
        const QList<QLabel *> labels = captionsOf(screen.get(), w);
        // No caption: no label may name this view as its buddy, and captionOf must agree by
        // returning null.
        if (expected.caption.isEmpty()) {
            EXPECT_TRUE(labels.isEmpty()) << expected.name;
            EXPECT_EQ(screen->captionOf(w), nullptr) << expected.name;
        } else {
            // Exactly one label: a second label buddied to the same view fails here.
            ASSERT_EQ(labels.size(), 1) << expected.name;
            EXPECT_EQ(labels.first()->text(), expected.caption) << expected.name;
            EXPECT_EQ(screen->captionOf(w), labels.first()) << expected.name;
            // The caption stands over its view.
            EXPECT_LE(onScreen(labels.first()).bottom(), onScreen(w).top()) << expected.name;
        }
        EXPECT_EQ(w->accessibleName(), expected.accessibleName) << expected.name;
        // A valid colour ties the view and its caption together, e.g. codKolva's TreeView3 and its
        // label must both be red.
        if (expected.textColour.isValid()) {
            EXPECT_EQ(w->palette().color(QPalette::Text), expected.textColour) << expected.name;
            // Asserted first, because labels.first() would be read from an empty list otherwise.
            ASSERT_FALSE(labels.isEmpty()) << expected.name;
            EXPECT_EQ(labels.first()->palette().color(QPalette::WindowText), expected.textColour) << expected.name;
        }
    }
}

// Members with trees, with a tab order of their views, with a clearing button.
class TreeMembers : public MasterDetailViewFamily
{
};
// Like TreeMembers and ClearingMembers, this subclass adds nothing; it exists so each can be
// instantiated over its own subset of members.
class FocusedMembers : public MasterDetailViewFamily
{
};
class ClearingMembers : public MasterDetailViewFamily
{
};

// Every view marked tree must be a QTreeWidget, because qobject_cast yields null for any other
// type.
TEST_P(TreeMembers, TreesHaveNoHeaderAndOneColumnOfRowsOfOneHeight)
{
    int trees = 0;
    for (const ExpectedView &expected : GetParam().views) {
        if (!expected.tree)
            continue;
        auto *tree = qobject_cast<QTreeWidget *>(view(expected.name));
        ASSERT_NE(tree, nullptr) << expected.name;
        ++trees;
        EXPECT_TRUE(tree->isHeaderHidden()) << expected.name;
        EXPECT_EQ(tree->columnCount(), 1) << expected.name;
        EXPECT_TRUE(tree->uniformRowHeights()) << expected.name;
    }
    // Guards against a member reaching this suite with no tree actually checked.
    EXPECT_GT(trees, 0);
}

// Only neighbours are compared: for {A, B, C}, A must end before B starts and B before C.
// QRect::right() is left()+width()-1, so views that share one pixel column still pass.
TEST_P(MasterDetailViewFamily, ViewsStandLeftToRightAsShown)
{
    const QStringList &order = GetParam().leftToRight;
    for (int i = 1; i < order.size(); ++i) {
        QWidget *left = view(order.at(i - 1).toLatin1().constData());
        QWidget *right = view(order.at(i).toLatin1().constData());
        ASSERT_TRUE(left && right);
        EXPECT_LE(onScreen(left).right(), onScreen(right).left()) << qPrintable(order.at(i - 1)) << " | " << qPrintable(order.at(i));
        // Side by side, not one under the other.
        EXPECT_TRUE(onScreen(left).top() < onScreen(right).bottom() && onScreen(right).top() < onScreen(left).bottom())
            << qPrintable(order.at(i - 1)) << " | " << qPrintable(order.at(i));
    }
}

// Walks the focus chain from the first named widget and records only listed names whose policy
// includes tab focus. Unlisted widgets are skipped, so only the relative order matters: for {A, B,
// C} and a chain A, X, C, B, it records {A, C, B} and fails.
TEST_P(FocusedMembers, TheFocusVisitsTheViewsInTabOrder)
{
    const QStringList &order = GetParam().tabOrder;
    ASSERT_FALSE(order.isEmpty());
    QWidget *first = view(order.first().toLatin1().constData());
    ASSERT_NE(first, nullptr);
    QStringList visited{first->objectName()};
    // The walk stops when the chain returns to its start, or once as many names are recorded as
    // the list holds, so a cyclic chain cannot loop forever.
    for (QWidget *w = first->nextInFocusChain(); w != first && visited.size() < order.size(); w = w->nextInFocusChain()) {
        if (order.contains(w->objectName()) && w->focusPolicy() & Qt::TabFocus)
            visited << w->objectName();
    }
    EXPECT_EQ(visited, order);
}

// Puts one master node into each tree and one item into each list, clicks the member's button, and
// expects all of them empty afterwards. Views of other types are neither filled nor checked.
TEST_P(ClearingMembers, ClearingEmptiesEveryView)
{
    const char *button = GetParam().clearButton;
    ASSERT_NE(button, nullptr);
    int filled = 0;
    for (QWidget *w : screen->views()) {
        if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            tree->addTopLevelItem(MasterDetailView::masterNode(QStringLiteral("Boletim:1"), {QStringLiteral("3A1")}));
            ++filled;
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            list->addItem(QStringLiteral("1"));
            ++filled;
        }
    }
    // A member with no tree or list view would otherwise pass with nothing checked.
    ASSERT_GT(filled, 0);
    auto *b = child<QAbstractButton>(screen.get(), QString::fromLatin1(button));
    ASSERT_NE(b, nullptr);
    // A radio button takes a mouse click only on its circle or text: clicked as a whole.
    b->click();
    for (QWidget *w : screen->views()) {
        if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            EXPECT_EQ(tree->topLevelItemCount(), 0) << qPrintable(w->objectName());
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            EXPECT_EQ(list->count(), 0) << qPrintable(w->objectName());
        }
    }
}

// Becomes the suffix of each test name, e.g. Members/MasterDetailViewFamily.EachView…/codKolva.
std::string memberName(const ::testing::TestParamInfo<ViewMember> &info)
{
    return info.param.name;
}

// Copies the members the predicate accepts and keeps the table's order.
std::vector<ViewMember> over(const std::function<bool(const ViewMember &)> &which)
{
    std::vector<ViewMember> members;
    for (const ViewMember &m : viewMembers()) {
        if (which(m))
            members.push_back(m);
    }
    return members;
}

bool hasTree(const ViewMember &m)
{
    return std::any_of(m.views.cbegin(), m.views.cend(), [](const ExpectedView &v) { return v.tree; });
}

// The four suites share the prefix Members; their fixture classes differ, so the full test names
// stay unique.
INSTANTIATE_TEST_SUITE_P(Members, MasterDetailViewFamily, ::testing::ValuesIn(viewMembers()), memberName);
INSTANTIATE_TEST_SUITE_P(Members, TreeMembers, ::testing::ValuesIn(over(hasTree)), memberName);
INSTANTIATE_TEST_SUITE_P(Members, FocusedMembers, ::testing::ValuesIn(over([](const ViewMember &m) { return !m.tabOrder.isEmpty(); })),
                         memberName);
INSTANTIATE_TEST_SUITE_P(Members, ClearingMembers, ::testing::ValuesIn(over([](const ViewMember &m) { return m.clearButton != nullptr; })),
                         memberName);

// ---- The node helpers --------------------------------------------------------------------------

struct Row
{
    // The master's key; grouped shows it as "Boletim:<master>" and passes it as the key.
    int master;
    QString detail;
};

// Renders each top node as its text, its Qt::UserRole data in brackets and its children's texts
// joined by commas. Master 7 with details 3A1 and 3A2 gives "Boletim:7 [7]: 3A1,3A2", so the cases
// also check that the key is stored under Qt::UserRole.
QStringList shape(const QList<QTreeWidgetItem *> &nodes)
{
    QStringList out;
    for (const QTreeWidgetItem *node : nodes) {
        QStringList details;
        for (int i = 0; i < node->childCount(); ++i)
            details << node->child(i)->text(0);
        out << node->text(0) + QStringLiteral(" [") + node->data(0, Qt::UserRole).toString() + QStringLiteral("]: ")
                   + details.join(QLatin1Char(','));
    }
    return out;
}

// The callbacks capture rows by reference and are valid only while rows lives.
QList<QTreeWidgetItem *> grouped(const QList<Row> &rows)
{
    return MasterDetailView::groupedNodes(
        int(rows.size()), {.masterKey = [&](int r) { return QVariant(rows.at(r).master); },
                           .masterText = [&](int r) { return QStringLiteral("Boletim:%1").arg(rows.at(r).master); },
                           .detailText = [&](int r) { return rows.at(r).detail; }});
}

// Consecutive rows with the same key share one node; a change of key starts a new node.
TEST(MasterDetailViewNodes, EachRunOfOneMasterBecomesOneNodeWithItsDetailsInOrder)
{
    struct Case
    {
        const char *what;
        QList<Row> rows;
        QStringList nodes;
    };
    const Case cases[] = {
        {"no rows", {}, {}},
        {"one master", {{7, "3A1"}, {7, "3A2"}}, {"Boletim:7 [7]: 3A1,3A2"}},
        {"two masters", {{7, "3A1"}, {9, "3B1"}, {9, "3B2"}}, {"Boletim:7 [7]: 3A1", "Boletim:9 [9]: 3B1,3B2"}},
        // Rows not ordered by master: a master met again starts a node of its own.
        {"a master met again", {{7, "3A1"}, {9, "3B1"}, {7, "3A2"}},
         {"Boletim:7 [7]: 3A1", "Boletim:9 [9]: 3B1", "Boletim:7 [7]: 3A2"}},
    };
    // The nodes belong to no tree, so qDeleteAll frees them; a QTreeWidgetItem deletes its
    // children with it.
    for (const Case &c : cases) {
        const QList<QTreeWidgetItem *> nodes = grouped(c.rows);
        EXPECT_EQ(shape(nodes), c.nodes) << c.what;
        qDeleteAll(nodes);
    }
}

TEST(MasterDetailViewNodes, AMasterNodeHasOneChildPerDetail)
{
    // The unique_ptr owns the parentless item, and the children go with it.
    std::unique_ptr<QTreeWidgetItem> node(MasterDetailView::masterNode(QStringLiteral("12"), {QStringLiteral("3A1"), QStringLiteral("3A2")}));
    EXPECT_EQ(node->text(0), QStringLiteral("12"));
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(node->child(0)->text(0), QStringLiteral("3A1"));
    EXPECT_EQ(node->child(1)->text(0), QStringLiteral("3A2"));
    // With no details, the node is still made, with no children.
    std::unique_ptr<QTreeWidgetItem> empty(MasterDetailView::masterNode(QStringLiteral("13"), {}));
    EXPECT_EQ(empty->childCount(), 0);
}

TEST(MasterDetailViewNodes, ANodeCarriesItsIconAndItsValuesByRole)
{
    // The pixmap is filled so the icon built from it is not null.
    QPixmap square(8, 8);
    square.fill(Qt::red);
    const QIcon icon(square);
    std::unique_ptr<QTreeWidgetItem> item(
        MasterDetailView::node(QStringLiteral("Prot.: 4"), icon, {{Qt::UserRole + 1, 2}, {Qt::UserRole + 2, QStringLiteral("3A1")}}));
    EXPECT_EQ(item->text(0), QStringLiteral("Prot.: 4"));
    EXPECT_FALSE(item->icon(0).isNull());
    EXPECT_EQ(item->data(0, Qt::UserRole + 1), QVariant(2));
    EXPECT_EQ(item->data(0, Qt::UserRole + 2), QVariant(QStringLiteral("3A1")));
    // A role that was not passed stays an invalid QVariant.
    EXPECT_FALSE(item->data(0, Qt::UserRole + 3).isValid());

    // The icon and the role values are optional: with only a text, the item has neither.
    std::unique_ptr<QTreeWidgetItem> bare(MasterDetailView::node(QStringLiteral("Bolet.: 7")));
    EXPECT_TRUE(bare->icon(0).isNull());
    EXPECT_FALSE(bare->data(0, Qt::UserRole + 1).isValid());
}

// selectedMaster returns the current item only if it is a top-level node that is also selected.
TEST(MasterDetailViewNodes, OnlyASelectedTopNodeIsTheSelectedMaster)
{
    QTreeWidget tree;
    tree.addTopLevelItems(grouped({{7, "3A1"}, {9, "3B1"}}));
    QTreeWidgetItem *seven = tree.topLevelItem(0);
    EXPECT_EQ(MasterDetailView::selectedMaster(&tree), nullptr) << "nothing current";

    // setCurrentItem also selects the item, because it clears and selects by default.
    tree.setCurrentItem(seven);
    EXPECT_EQ(MasterDetailView::selectedMaster(&tree), seven);

    seven->setSelected(false);
    EXPECT_EQ(MasterDetailView::selectedMaster(&tree), nullptr) << "current but not selected";

    // A current detail node yields null, not its master.
    tree.setCurrentItem(seven->child(0));
    EXPECT_EQ(MasterDetailView::selectedMaster(&tree), nullptr) << "a detail node";
}

} // namespace master_detail_view_family
