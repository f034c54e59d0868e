#pragma once
// "Exportação da dados.": the older spraying search's result as a dBase file with the points of
// its blocks and addresses. The search hands its result over before the screen is shown;
// opened with nothing handed it writes a file without rows.

#include "framework/ExportScreen.h"
#include "framework/HandOver.h"
#include "spraying/records/search/OlderSearchResult.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vetra::spraying {
struct GeocodedHouse;
}

class TfrmExportacaoBorrifacao : public vetra::framework::ExportScreen,
                                 public vetra::framework::Receives<vetra::spraying::OlderSearchResult>
{
    Q_OBJECT

public:
    explicit TfrmExportacaoBorrifacao(QWidget *parent = nullptr);

    void receive(const vetra::spraying::OlderSearchResult &result) override;
    const vetra::spraying::OlderSearchResult &result() const { return m_result; }

    QLineEdit *Aproximacao;
    QGroupBox *PEndereco;
    QLineEdit *CoordX;
    QLineEdit *CoordY;
    QLineEdit *Observacao;
    QProgressBar *GaugePrincipal;
    QLabel *lblContagem;
    QPushButton *BitBtn3;
    QPushButton *BitBtn1;

protected:
    // "&Exportar...": asks for the file, then writes it (".dbf" added when the name lacks it).
    bool ready() override;
    void write() override;
    QString doneMessage() const override;
    void failed(const std::exception &error) override;

private:
    void showRow(qint64 done, const vetra::spraying::GeocodedHouse *address);

    vetra::spraying::OlderSearchResult m_result;
    QString m_chosen;
};
