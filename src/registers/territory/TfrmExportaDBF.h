#pragma once
// The menu entry of form Tag 50: an empty window without controls; it only closes.

#include "platform/ui/Screen.h"

// No family: an empty window without controls holds nothing a family declares.
class TfrmExportaDBF : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formTag = 50;

    explicit TfrmExportaDBF(QWidget *parent = nullptr);
};
