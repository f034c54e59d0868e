#pragma once
// "Expurgo [Pesquisa]": a finished larval survey copied into the history database and deleted
// from production, steps 1 to 16 (its own row goes through 091).

#include "larval/archiving/ArchivingScreen.h"

class TFormExp : public vetra::larval::ArchivingScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 89;
    explicit TFormExp(QWidget *parent = nullptr);

public slots:
    void Button1Click();
    void BitBtn1Click();

private:
    QPushButton *Button1;
    QPushButton *BitBtn1;
};
