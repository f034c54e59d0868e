#pragma once
// "Exportação da dados.": the older spraying search's result as a dBase file with the points of
// its blocks and addresses. The search hands its result over before the screen is shown;
// opened with nothing handed it writes a file without rows.

#include "framework/HandOver.h"
#include "platform/ui/Screen.h"
#include "spraying/records/search/OlderSearchResult.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vetra::spraying {
struct GeocodedHouse;
}

class TfrmExportacaoBorrifacao : public vetra::ui::Screen,
                                 public vetra::framework::Receives<vetra::spraying::OlderSearchResult>
{
    Q_OBJECT

public:
    explicit TfrmExportacaoBorrifacao(QWidget *parent = nullptr);

    void receive(const vetra::spraying::OlderSearchResult &result) override;
    const vetra::spraying::OlderSearchResult &result() const { return m_result; }

    // "&Exportar...": asks for the file and writes it.
    void BitBtn3Click();
    // Writes the file named chosen (".dbf" added when it lacks it); false when it failed.
    bool exportTo(const QString &chosen);

    QLineEdit *Aproximacao;
    QGroupBox *PEndereco;
    QLineEdit *CoordX;
    QLineEdit *CoordY;
    QLineEdit *Observacao;
    QProgressBar *GaugePrincipal;
    QLabel *lblContagem;
    QPushButton *BitBtn3;
    QPushButton *BitBtn1;

private:
    void showRow(qint64 done, const vetra::spraying::GeocodedHouse *address);

    vetra::spraying::OlderSearchResult m_result;
};
