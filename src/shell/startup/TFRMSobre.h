/*
 * Declares the about dialog, whose whole content its constructor builds.
 */
#pragma once
// The about box.

#include "framework/PromptDialog.h"

class TFRMSobre : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TFRMSobre(QWidget *parent = nullptr);
};
