#pragma once
// The mode style of the older spraying screens: a group of mode buttons, a data group opened by
// a mode, and a confirmation group whose OK caption follows the mode.

#include "platform/ui/Screen.h"

#include <QString>

class QPushButton;
class QWidget;

class OlderModeScreen : public vetra::ui::Screen
{
    Q_OBJECT

public:
    // "i", "a", "c" or "e".
    QString vModo() const { return m_vModo; }

    QWidget *grupo3;
    QWidget *grupo1;
    QPushButton *btnincluir;
    QPushButton *btnalterar;
    QPushButton *btnexcluir;
    QPushButton *btnconsultar;
    QPushButton *btnsair;
    QWidget *grupo4;
    QPushButton *btnok;
    QPushButton *btncancelar;
    QPushButton *btnfinalizar;

protected:
    enum class ButtonOrder { DeleteBeforeConsult, ConsultBeforeDelete };
    // Makes the three groups; the screen fills grupo3 and lays the groups out.
    OlderModeScreen(ButtonOrder order, QWidget *parent);

    // AbreModo: OK takes the mode's caption, the mode buttons close, data and confirmation open.
    void AbreModo(const QString &mode);
    // FechaModo: the other way round; OK gets "&Ok" back.
    void FechaModo();
    void info(const QString &text);

private:
    QString m_vModo;
};
