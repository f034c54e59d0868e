#pragma once
// The "Em construção! " notice the animal-control-centre screens show for help.

#include "platform/ui/Screen.h"

class QLabel;
class QPushButton;

class TfrmEmConstrucao : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmEmConstrucao(QWidget *parent = nullptr);

    static inline const QString notice = QStringLiteral("Em construção! ");

    QLabel *Image1;
    QLabel *Label1;
    QPushButton *BitBtn1;
};
