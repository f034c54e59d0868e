#pragma once
// "Lançamento de resultado - Laboratório." (041): the received samples of the inquiry still
// waiting for their result, as a district / laboratory code / bulletin / sample tree; a picked
// sample's two exam blocks, its flags, quality marks and, for counter-proof bulletins, the
// reference laboratory's result; Gravar saves all of it in one transaction and moves on to the
// next sample of the tree.

#include "lab_results/records/results/ResultEntry.h"
#include "platform/ui/Screen.h"

#include <QDateTime>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vetra::db {
class Database;
}
namespace vetra::ui {
class DateEdit;
}

class TfrmResultadoKolv : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formTag = 41;

    explicit TfrmResultadoKolv(QWidget *parent = nullptr);

    // Kinds of tree node, kept in the node's data.
    enum NodeKind { DistrictNode = 1, CodeNode, BulletinNode, SampleNode };

    void FormShow();
    void trvAmostraDisponivelChange(QTreeWidgetItem *node);
    void bmpPesquisaClick();
    void BitBtn4Click();
    void bmpGravarClick();

protected:
    void firstShown() override;

private:
    // One exam block: its widgets and the row it shows.
    struct Block
    {
        enum class State { None, Browse, Edit, New };
        QGroupBox *box = nullptr;
        QComboBox *material = nullptr;
        vetra::ui::DateEdit *date = nullptr;
        QComboBox *method = nullptr;
        QComboBox *result = nullptr;
        QComboBox *batch = nullptr;
        QLineEdit *dilution = nullptr;
        State state = State::None;
        QVariant idExame;
    };

    vetra::db::Database &db() const;
    // The current canine inquiry (vNumInca); null when none is chosen.
    QVariant inquiry() const;
    Block makeBlock(int n, const QString &caption);
    void buildTree();
    void loadSample(const QString &codamostra);
    void clearBlock(Block &block, Block::State state);
    void showExam(Block &block, const vetra::lab_results::ExamRow &row, Block::State state);
    void fillMethods(Block &block, bool keepShown = false);
    void fillResults(Block &block);
    void fillBatches(Block &block, bool releasedOnly);
    void showFinalResult();
    void fillNoTechnique();
    // A change the user makes to a saved block (or, for the second block, to the marks and flags
    // saved with it) puts the block back into edit.
    void touched(Block &block);
    void markChanged(QListWidgetItem *item);
    void setMarks(const QList<int> &marks);
    void searchBy(QLineEdit *field);
    void emptyOtherSearchFields(QLineEdit *typedIn);
    void moveOn(const QString &codamostra, const QString &numboletim);
    void emptyScreen();
    vetra::lab_results::ExamBlock examBlock(const Block &block) const;
    QTreeWidgetItem *sampleNode(const QString &codamostra) const;
    QDate serverDate();

    QGroupBox *gpbTreeviw;
    QLineEdit *mkeCodLab;
    QLineEdit *mkeProtocolo;
    QLineEdit *mkeBoletim;
    QLineEdit *mkeCodAmostra;
    QPushButton *bmpPesquisa;
    QTreeWidget *trvAmostraDisponivel;
    QGroupBox *gpbPrincipal;
    QGroupBox *gpbAmostraDevolvida;
    QCheckBox *ccbAmostraDevolvida;
    QCheckBox *ccbSemAmostra;
    QLabel *lblResultado_VELDO;
    QComboBox *dblResultado_VELDO;
    Block m_first;
    Block m_second;
    QLabel *lblResultadoFinal;
    QListWidget *ltvQualidadeAmostra;
    QPushButton *BitBtn4;
    QPushButton *bmpGravar;

    bool m_filling = false; // lists or marks being set by the screen, not by the user
    QString m_resultamostra; // the loaded sample's final result
    // Carried from one save to the next while the screen is open.
    QVariant m_carriedFirstDate;
    QVariant m_carriedSecondDate;
};
