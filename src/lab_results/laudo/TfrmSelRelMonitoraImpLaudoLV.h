#pragma once
// "Impressão de Laudo": chooses every district, one district, or one user of a district, and
// previews the print log listing (RCI16) for it.

#include "framework/ReportSelection.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmSelRelMonitoraImpLaudoLV : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    explicit TfrmSelRelMonitoraImpLaudoLV(QWidget *parent = nullptr);
    ~TfrmSelRelMonitoraImpLaudoLV() override;

    static inline const QString allDistricts = QStringLiteral("Todos");
    static inline const QString noDistrict =
        QStringLiteral("Escolha um distrito, ou \"Todos\", antes de visualizar a impressão.");

    QComboBox *cbbDistrito;
    QListWidget *dblUsuario;
    QRadioButton *rdbDistrito;
    QRadioButton *rdbUsuario;
    QPushButton *bmpLimpar;
    QPushButton *bmpVisualizar;
    QPushButton *BmpCancelar;

    void rdbDistritoClick();
    void rdbUsuarioClick();
    void cbbDistritoChange();
    void bmpLimparClick();

protected:
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    void openUsers(int district);
    void closeUsers();
};
