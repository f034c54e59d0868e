#pragma once
// "634 - Gerenciamento de resultados": the laboratory's result configuration. Result codes,
// exam methods with the codes each may give, biological materials, the final-result rule of each
// ordered pair of methods, which methods each district may use on each material (and whether it
// types results itself), and the responsible technician. Every write runs in one transaction;
// a row that exams or rules use cannot be deleted.

#include "platform/ui/Screen.h"
#include "framework/FormRights.h"

#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmGerenciamentoResultado : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formTag = 634;

    explicit TfrmGerenciamentoResultado(QWidget *parent = nullptr);
    ~TfrmGerenciamentoResultado() override;

    // The ten district items of the configuration page.
    static QStringList districtItems();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Result codes.
    void openResults();
    void qryTipoResultadoAfterScroll();
    void bmpInserir_resultClick();
    void bmpAlterar_resultClick();
    void bmpExcluir_resultClick();
    void bmpLimpar_resultClick();
    // Methods.
    void openMethods(const QVariant &current = {});
    void qryTipoMetodoExameAfterScroll();
    void bmpInserir_metodoClick();
    void bmpAlterar_metodoClick();
    void bmpExcluir_metodoClick();
    void bmpLimpar_metodoClick();
    bool methodFieldsRefused(bool inserting);
    void writeMethodResults(const QVariant &method);
    // Materials.
    void openMaterials(const QVariant &current = {});
    void qryMaterialAfterScroll();
    void bmpInserir_materialClick();
    void bmpAlterar_materialClick();
    void bmpExcluir_materialClick();
    void bmpLimpar_materialClick();
    void dbgMaterialTitleClick(const QString &field);
    bool materialFieldsRefused();
    // Rule grid.
    void TabSheet4Enter();
    void bmpCarrega_conf_resultClick();
    void bmpGravar_conf_resultClick();
    void BitBtn14Click();
    void fillLegend();
    void openSecondMethods(const QVariant &current);
    // District configuration.
    void cbbDistritoChange();
    void cbbConfMaterialBialogicoChange();
    void bpmGravarConfiguracaoClick();
    // Responsible technician.
    void openTechnicians();
    void showCurrentTechnician();
    void BitBtn1Click();

    // Statements on the screen's scratch query, values bound by name.
    QList<QVariantList> rows(const QString &sql, const QVariantMap &params = {});
    void run(const QString &sql, const QVariantMap &params = {});
    bool exists(const QString &sql, const QVariantMap &params);
    qint64 insertNumbered(const QString &table, const QString &keyColumn, const QString &sql, QVariantMap params);
    // Laboratory and central users only: a district user is refused at opening and at every write.
    bool mayWrite();
    // One write in one transaction. A stamped write reads the server's time first and hands the audit
    // values (:pPor, :pEm) to the work; a failure shows the error (or the given text) and gives false.
    bool write(const std::function<void(const QVariantMap &audit)> &work, bool stamped, const QString &failure = {});
    void info(const QString &text);

    vetra::framework::FormRights m_rights;
    vetra::db::Query *m_aux;
    vetra::db::Query *qryTipoResultado;
    vetra::db::Query *qryTipoMetodoExame;
    vetra::db::Query *qryTipoMetodoExame2;
    vetra::db::Query *qryMaterial;
    vetra::db::Query *qryRespTec;
    QString m_materialOrder;
    // The pair of methods whose rules the grid shows; the save writes under it.
    QVariant m_loaded1;
    QVariant m_loaded2;
    bool m_refused = false;
    bool m_syncingMethod = false;

    QTabWidget *pgcResponsavelTecnico;
    // Resultados
    vetra::ui::DbGrid *dbgTipoResultado;
    QLineEdit *mkeNomeTipoResultado;
    QLineEdit *edtDescricaoResultado;
    QPushButton *bmpInserir_result;
    QPushButton *bmpAlterar_result;
    QPushButton *bmpExcluir_result;
    QPushButton *bmpLimpar_result;
    // Método de exame
    vetra::ui::DbGrid *dbgTipoMetodoExame;
    QLineEdit *edtNomeTipoMetodoExame;
    QLineEdit *edtDescricaoTipoMetodoExame;
    QListWidget *cklTipoMetodoExame;
    QCheckBox *ckbSelTudo;
    QPushButton *bmpInserir_metodo;
    QPushButton *bmpAlterar_metodo;
    QPushButton *bmpExcluir_metodo;
    QPushButton *bmpLimpar_metodo;
    // Material biológico
    vetra::ui::DbGrid *dbgMaterial;
    QLineEdit *edtNomeMaterial;
    QLineEdit *edtDescricaoMaterial;
    QPushButton *bmpInserir_material;
    QPushButton *bmpAlterar_material;
    QPushButton *bmpExcluir_material;
    QPushButton *bmpLimpar_material;
    // Comb. resultados
    QComboBox *dblPrimeiroResultado;
    QComboBox *dblSegundoResultado;
    QTableWidget *stgPrincipal;
    QPushButton *bmpCarrega_conf_result;
    QPushButton *bmpGravar_conf_result;
    QPushButton *BitBtn14;
    QPlainTextEdit *memOpcaoResult;
    // Configuração
    QComboBox *cbbDistrito;
    QCheckBox *ckbDigitacao_distrito;
    QComboBox *cbbConfMaterialBialogico;
    QLabel *lblMetodo;
    QListWidget *cklConfMatodo;
    QCheckBox *ckbSelTudoMetodologia;
    QPushButton *bpmGravarConfiguracao;
    // Responsável Técnico
    QComboBox *DBLookupComboBox1;
    QPushButton *BitBtn1;
    QLabel *lblCod_vetra;
    QLabel *lblNome;
    QLabel *lblConselho;
    QLabel *lblRegistroConselho;
};
