#pragma once
// Bulletins of the current larval campaign by district, coverage area and city block.

#include "larval/browsing/BulletinBrowser.h"

class TfrmConsBol400 : public vetra::larval::BulletinBrowser
{
    Q_OBJECT

public:
    static constexpr int formTag = 87;
    explicit TfrmConsBol400(QWidget *parent = nullptr);
};
