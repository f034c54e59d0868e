#pragma once
// "Expurgo [Tratamento]": a finished vector treatment copied into the history database and
// deleted from production, steps 1 to 10, its own row last.

#include "larval/archiving/ArchivingScreen.h"

class TForm1 : public vetra::larval::ArchivingScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 90;
    explicit TForm1(QWidget *parent = nullptr);

public slots:
    void Button1Click();
    void Button2Click();

private:
    QPushButton *Button1;
    QPushButton *Button2;
};
