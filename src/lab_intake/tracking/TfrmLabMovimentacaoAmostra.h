#pragma once
// "037 - Tramite de amostra.": where the protocolled samples of one district stand in the current
// canine inquiry, as three trees protocol -> bulletin -> sample: not yet received, in the
// laboratory, released (with the result's image and the dog's death). District users see only
// their own district; it reads and writes nothing.

#include "lab_intake/records/tracking/Tracking.h"
#include "framework/MasterDetailView.h"

#include <QHash>
#include <QIcon>
#include <optional>

class QAction;
class QComboBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmLabMovimentacaoAmostra : public vetra::framework::MasterDetailView
{
    Q_OBJECT

public:
    static constexpr int formNumber = 37;

    // What a tree node stands for, and its image number (item data roles).
    static constexpr int kindRole = Qt::UserRole + 1;
    static constexpr int imageRole = Qt::UserRole + 2;
    enum class NodeKind { District, Protocol, Bulletin, Sample };

    explicit TfrmLabMovimentacaoAmostra(QWidget *parent = nullptr);

    // The district list: "0000 - CCZ", then each health district as code, " - D.S. " and name.
    static QStringList districtItems();
    // A tree's root: "0000 - CCZ :" or the district's item followed by " : ".
    static QString rootLabel(int numdistrito);

    void FormShow();
    void cbbDistritoClick();
    void BitBtn1Click();
    void actDistritoExecute();
    void actLaboratorioExecute();
    void actDistrito2Execute();
    void tvwLaboratorioClick();
    void Mostraranimal1Click();

    // The district the trees are read for.
    int district() const { return m_district; }

protected:
    void firstShown() override;

private:
    vetra::lab_intake::TrackingFilter filter() const;
    bool districtUser() const;
    QIcon image(int index);
    QTreeWidgetItem *addRoot(QTreeWidget *tree);
    void fillTree(QTreeWidget *tree, vetra::lab_intake::TrackingStage stage);
    void popupOn(QTreeWidget *tree, const QPoint &pos);

    int m_district = 0;
    // The month of the last OK that chose one; none: every date.
    std::optional<vetra::lab_intake::CollectionMonth> m_month;
    QTreeWidget *m_popupTree = nullptr;
    QHash<int, QIcon> m_images;

    QComboBox *cbbDistrito;
    QComboBox *cbbMesColeta;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QAction *actFechar;
    QAction *actPO;
    QAction *actNE;
    QAction *actIN_MO;
    QAction *actOutros;
    QAction *actAmostra;
    QTreeWidget *tvwDistrito;
    QTreeWidget *tvwLaboratorio;
    QTreeWidget *tvwDistrito2;
    QProgressBar *pgbPrincipal;
    QMenu *PopupMenu1;
    QAction *Mostraranimal1;
};
