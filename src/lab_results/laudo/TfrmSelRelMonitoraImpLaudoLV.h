#pragma once
// "Impressão de Laudo": chooses every district, one district, or one user of a district, and
// previews the print log listing (RCI16) for it.

#include "platform/ui/Screen.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmSelRelMonitoraImpLaudoLV : public vetra::ui::Screen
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
    void bmpVisualizarClick();
    void BmpCancelarClick();

private:
    void openUsers(int district);
    void closeUsers();
};
