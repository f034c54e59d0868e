#pragma once
// "Atualização de Base da dados": loads the city blocks of the cadastre's qdrct2005.DBF into
// the block register zk740008 (those it does not hold yet, zone "ZAP", block numbers padded as
// typed ones), and copies the file's block codes into the working table destino2005 beside it.
// Both read the file row by row with the progress bar following; the register is written
// through the main connection. A row with a value that does not fit its column stops the
// import there, with the row and the field named; the rows before it stay.

#include "framework/ExportScreen.h"

#include <QString>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmMigraDados : public vetra::framework::ExportScreen
{
    Q_OBJECT

public:
    explicit TfrmMigraDados(QWidget *parent = nullptr);
    ~TfrmMigraDados() override;

    // The folder "Reconhecer Base" opens.
    void setFolder(const QString &folder);
    // The source file in use; empty while none is open.
    QString sourcePath() const { return m_sourcePath; }

protected:
    // "&Migrar Dados": appends the source's block codes to the working table beside it.
    bool ready() override;
    void write() override;
    QString doneMessage() const override { return {}; }
    void done() override;
    void failed(const std::exception &error) override;

private:
    void buildInformacoes();
    void buildMigrar();
    void buildQuadras();
    // Opens the folder's source file; answers why it could not (empty when it could).
    QString openSource(const QString &folder);
    void loadTable(const QString &path, QStandardItemModel *model);
    void reloadBlocks();
    void setBusy(bool busy);
    // The bar and its count at done rows; the window repaints every hundred.
    void advance(qint64 done);

    void actReconhecerBaseExecute();
    void BitBtn3Click();

    QString m_sourcePath;
    QString m_workPath;
    std::unique_ptr<vetra::db::Query> m_qryQuadras;
    QTabWidget *m_pages;
    QLineEdit *edtPasta;
    QPlainTextEdit *memResumo;
    QPlainTextEdit *memImportacao;
    QAction *actReconhecerBase;
    QAction *actMigrarDados;
    QPushButton *bitReconhecerBase;
    QPushButton *bitMigrarDados;
    QPushButton *BitBtn3;
    QProgressBar *ProgressBar1;
    QLabel *lblProgresso;
    QStandardItemModel *m_origem;
    QStandardItemModel *m_destino;
    vetra::ui::DbGrid *dbgQuadras;
};
