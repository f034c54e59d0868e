#pragma once
// The "Em construção! " notice the animal-control-centre screens show for help.

#include "framework/PromptDialog.h"

class QLabel;
class QPushButton;

class TfrmEmConstrucao : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TfrmEmConstrucao(QWidget *parent = nullptr);

    static inline const QString notice = QStringLiteral("Em construção! ");

    QLabel *Image1;
    QLabel *Label1;
    QPushButton *BitBtn1;
};
