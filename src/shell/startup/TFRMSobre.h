#pragma once
// The about box.

#include "platform/ui/Screen.h"

class TFRMSobre : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TFRMSobre(QWidget *parent = nullptr);
};
