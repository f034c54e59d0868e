#pragma once
// Bulletins of the current larval campaign by district and coverage area.

#include "larval/browsing/BulletinBrowser.h"

class TfrmConsBol401 : public vetra::larval::BulletinBrowser
{
    Q_OBJECT

public:
    static constexpr int formTag = 88;
    explicit TfrmConsBol401(QWidget *parent = nullptr);
};
