#pragma once
// The staff tick lists: for one choice (a vaccine and a year, a course) the active staff of the
// user's district in a check-box list, ticked where a participation row exists. Gravar walks the
// list in one transaction under the table's lock: a ticked person without a row gets one,
// numbered with the lowest free code from 0; an unticked person loses theirs; nobody else's rows
// and no other choice's rows are touched. Choosing again empties the list until OK loads
// the new choice, so ticks are never saved against a choice they were not read for.

#include "platform/ui/Screen.h"
#include "shell/records/StaffParticipations.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
class QTreeView;

namespace vetra::shell {

// A base of its own: a tick list read for a choice and saved under the table's lock, which no family holds.
class StaffTickScreen : public vetra::ui::Screen
{
    Q_OBJECT

public:
    enum class ViewStyle { Icones, Lista, Detalhes, LadoALado };

    ~StaffTickScreen() override;

    void bitOkClick();
    void actGravarExecute();
    void actCancelarExecute();
    void setViewStyle(ViewStyle style);
    ViewStyle viewStyle() const { return m_style; }

protected:
    // The participation table, its key column (lowest free number from 0) and the columns
    // that hold the choice (StaffParticipations).
    StaffTickScreen(const ParticipationTable &table, QWidget *parent = nullptr);

    // A labelled choice on page "&Principal", above OK; choosing in it empties the list.
    void addChoice(const QString &label, QComboBox *combo);
    // A drop-down list over the rows of a catalogue (its statement put into a query by select),
    // showing listColumns (the first in the box), the value of keyColumn kept with each item. No
    // item is chosen at first.
    void fillLookup(QComboBox *combo, const std::function<void(vetra::db::Query &)> &select, const QString &keyColumn,
                    const QStringList &listColumns);
    // The key kept with the chosen item of a lookup; null when none is chosen.
    static QVariant chosenKey(const QComboBox *combo);

    // The first list not chosen yet and the message naming it; no field when everything is chosen.
    struct Missing
    {
        QWidget *field = nullptr;
        QString message;
    };
    virtual Missing missingChoice() const = 0;
    // The chosen values, one per choice column in order.
    virtual QVariantList choiceValues() const = 0;
    // The lowest key from 0 that no row uses, in one statement.
    virtual qint64 lowestFreeCode();

private:
    using Person = StaffParticipations::Person;

    void clearList();
    void followLoaded();
    void tickAll(bool ticked);
    int userDistrict() const;

    ParticipationTable m_table;
    QVariantList m_loaded; // the choice the list was read for; empty while none is
    ViewStyle m_style = ViewStyle::Detalhes;

    QAction *actGravar;
    QAction *actCancelar;
    QAction *actFechar;
    QTabWidget *m_pages;
    QFormLayout *m_choices;
    QPushButton *bitOk;
    QStandardItemModel *m_items;
    QStackedWidget *lvwUsuarios;
    QTreeView *lvwDetalhes;
    QListView *lvwIcones;
    QCheckBox *chkSelecionarTodos;
    QList<QAction *> m_styleActions;
};

} // namespace vetra::shell
