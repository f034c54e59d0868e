#pragma once
// "Lançamento de resultado - Laboratório." (041): the received samples of the inquiry still
// waiting for their result, as a district / laboratory code / bulletin / sample tree; a picked
// sample's two exam blocks, its flags, quality marks and, for counter-proof bulletins, the
// reference laboratory's result; Gravar saves all of it in one transaction and moves on to the
// next sample of the tree.
// No family: a queue tree beside a record of two exam blocks saved as one, as no family holds.

#include "platform/db/AsRead.h"
#include "platform/ui/Screen.h"

#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;

namespace vetra::lab_results {
enum class ResultEntryField;
} // namespace vetra::lab_results

namespace vetra::lab_results::entry {
class ExamBlockBox;
class QualityMarkChecklist;
class SampleQueueBox;
class WaitingSampleTree;
} // namespace vetra::lab_results::entry

class TfrmResultadoKolv : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formTag = 41;

    explicit TfrmResultadoKolv(QWidget *parent = nullptr);

protected:
    void firstShown() override;

private:
    using Block = vetra::lab_results::entry::ExamBlockBox;

    // The current canine inquiry (vNumInca); null when none is chosen.
    QVariant inquiry() const;
    void FormShow();
    void trvAmostraDisponivelChange(QTreeWidgetItem *node);
    void bmpPesquisaClick();
    void BitBtn4Click();
    void bmpGravarClick();
    void loadSample(const QString &codamostra);
    void showFinalResult();
    void fillNoTechnique();
    void searchBy(QLineEdit *field);
    void moveOn(const QString &codamostra, const QString &numboletim);
    void emptyScreen();
    QDate serverDate();
    // The field a refused save names; null for a refusal of the whole save.
    QWidget *refusedField(vetra::lab_results::ResultEntryField field) const;

    vetra::lab_results::entry::SampleQueueBox *m_queue;
    vetra::lab_results::entry::WaitingSampleTree *trvAmostraDisponivel;
    QCheckBox *ccbAmostraDevolvida;
    QCheckBox *ccbSemAmostra;
    QLabel *lblResultado_VELDO;
    QComboBox *dblResultado_VELDO;
    Block *m_first;
    Block *m_second;
    QLabel *lblResultadoFinal;
    vetra::lab_results::entry::QualityMarkChecklist *ltvQualidadeAmostra;
    QString m_resultamostra; // the loaded sample's final result
    // The loaded sample (its code) and its result columns as read, or as the last save left them.
    QString m_asReadCode;
    vetra::db::AsRead m_sampleAsRead;
};
