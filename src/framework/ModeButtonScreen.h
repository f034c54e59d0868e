#pragma once
// The mode-button register family: a row of mode buttons (Incluir, Alterar, Excluir,
// Consultar), a group of data fields whose first is the record's key, and an OK button that
// carries out the open mode. A member builds its fields, hands them to setFields() and fills
// the hooks its table needs; the buttons, the states, the key exit and the numbering of new
// rows are the same for all and live here.
//
// Two workstations: the row the key exit showed is kept as it was read (shownAsRead()), and the
// member's AlteraRegistro and ExcluiRegistro hand it, narrowed to the columns their statement
// writes, to their records writers, which change or delete the row only as it was read
// (vetra::db::AsRead). A refusal (DbError::isRowChanged) is shown by saveFailureText in place of
// the screen's own failure, and the fields keep what the user typed.
//
// What the program itself writes (RowHolder.h, InnerWindow.h): a row the key exit showed is read
// again by the same key when a window it opened closes, when that window wrote its tables; it
// takes the new row (as read and on screen, the fields the user typed in keeping his text) only
// when every column that differs is one the window wrote there. A row that window deleted is
// looked up again by the key exit, which says it is gone. A member that reads and shows its row
// itself by selectByKey() hands it over with ReadAgain::ByKey and is read again the same way.
//
// The way back after a refusal: once OK's change or delete was refused because another user had
// changed the row, the open mode's button (Alterar, Excluir; in the grouped look that button of the
// closed mode group, enabled alone) reads the row again (readRowAgain()), dropping what was typed,
// in the same mode; pressed once, or after any other OK, the buttons are as before. Members that
// connect handlers of their own to the mode buttons do it through onModeButton(), which skips
// them on that press.

#include "platform/db/AsRead.h"
#include "platform/ui/Screen.h"
#include "framework/FormRights.h"
#include "framework/RowHolder.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLineEdit;
class QPushButton;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::framework {

class ModeButtonScreen : public vetra::ui::Screen, public RowHolder
{
    Q_OBJECT

public:
    ~ModeButtonScreen() override;

    // The menu Tag of the screen, which also keys its rights.
    int formNumber() const { return m_formNumber; }
    // "i" insert, "a" change, "e" delete, "c" consult; set only by the four mode buttons.
    QString vModo() const { return m_vModo; }
    const FormRights &rights() const { return m_rights; }

    void done(int result) override;

    void readAgainOwnWrites(quint64 from, quint64 to) override;

    // The grouped look under the member's own names: a button per declared mode, which opens
    // that mode with OK's caption for it and then calls modeOpened(); other buttons of the mode
    // group after the modes, before Sair; the groups, Sair, OK (caption while no mode is open),
    // Cancelar and Finalizar as named. Made in that order, so they take that tab order.
    struct NamedButton
    {
        QString name;
        QString caption;
    };
    struct ModeDecl
    {
        NamedButton button;
        QString mode;
        QString okCaption;
    };
    struct GroupedDecl
    {
        QString modeGroup = QStringLiteral("grupo1");
        QString dataGroup = QStringLiteral("grupo3");
        QString confirmGroup = QStringLiteral("grupo4");
        QList<ModeDecl> modes;
        QList<NamedButton> others;
        NamedButton sair{QStringLiteral("btnsair"), QStringLiteral("&Sair")};
        NamedButton ok{QStringLiteral("btnok"), QStringLiteral("&Ok")};
        NamedButton cancelar{QStringLiteral("btncancelar"), QStringLiteral("Ca&ncelar")};
        NamedButton finalizar{QStringLiteral("btnfinalizar"), QStringLiteral("&Finalizar")};
        // Sair stays usable while a mode is open: the group's other buttons close one by one.
        bool sairStaysOpen = false;
    };
    // The standard look under the member's own names and captions, Ajuda shown or not.
    struct StandardDecl
    {
        NamedButton incluir{QStringLiteral("bitIncluir"), QStringLiteral("&Incluir")};
        NamedButton alterar{QStringLiteral("bitAlterar"), QStringLiteral("&Alterar")};
        NamedButton excluir{QStringLiteral("bitExcluir"), QStringLiteral("&Excluir")};
        NamedButton consultar{QStringLiteral("bitConsultar"), QStringLiteral("&Consultar")};
        NamedButton ajuda{QStringLiteral("bitAjuda"), QStringLiteral("&Ajuda")};
        NamedButton sair{QStringLiteral("bitSair"), QStringLiteral("&Sair")};
        NamedButton ok{QStringLiteral("bitAtualizar"), QStringLiteral("OK")};
        NamedButton cancelar{QStringLiteral("bitCancelar"), QStringLiteral("Cancelar")};
        NamedButton finalizar{QStringLiteral("bitFinalizar"), QStringLiteral("Finalizar")};
        bool ajudaShown = true;
    };

protected:
    // Reads the rights of the session's group for formNumber; the member builds its fields
    // next and calls setFields().
    ModeButtonScreen(int formNumber, const QString &caption, QWidget *parent = nullptr);
    ModeButtonScreen(int formNumber, const QString &caption, const StandardDecl &look, QWidget *parent);

    // The grouped look of the older screens: the mode buttons (btnincluir ... btnsair) in one
    // group closed as a whole while a mode is open, the data in a second opened by the mode,
    // OK, Cancelar and Finalizar (btnok ...) in a third. No key edit and no Ajuda; the rights
    // are read but gate nothing, as these screens never did. The member fills dataGroup(),
    // lays the three groups out and connects the mode buttons; OK carries out the mode,
    // Cancelar empties the fields and Finalizar closes the mode.
    enum class GroupedOrder { DeleteBeforeConsult, ConsultBeforeDelete };
    ModeButtonScreen(int formNumber, const QString &caption, GroupedOrder order, QWidget *parent);
    // The grouped look as the member declares it (GroupedDecl above).
    ModeButtonScreen(int formNumber, const QString &caption, const GroupedDecl &look, QWidget *parent);
    // After a declared mode button opened its mode: what the member does on top (a field's
    // state, the focus).
    virtual void modeOpened(const QString &) {}
    // What a declared mode button does: AbreModo(mode), then modeOpened(mode).
    void openDeclaredMode(const QString &mode);
    // A button of the declared look by its name.
    QPushButton *groupButton(const QString &name) const;
    QWidget *dataGroup() const { return m_dataGroup; }
    QWidget *modeGroup() const { return m_modeGroup; }
    QWidget *confirmGroup() const { return m_confirmGroup; }
    // Grouped look: OK takes the mode's caption, the mode group closes, data and confirmation
    // open; FechaModo the other way round, OK back to its caption while no mode is open.
    void AbreModo(const QString &mode);
    void FechaModo();

    // Once, from the member's constructor: the key edit and the other data fields in tab
    // order, all laid out inside fieldsWidget. Puts the screen in its idle state.
    void setFields(QLineEdit *keyEdit, const QList<QWidget *> &fields, QWidget *fieldsWidget);

    // The texts of the standard key exit: empty key in insert mode, no row outside insert
    // mode, a row in insert mode.
    struct KeyMessages
    {
        QString invalidKey;
        QString notFound;
        QString alreadyExists;
    };
    void setKeyMessages(const KeyMessages &messages) { m_keyMessages = messages; }

    // The family's routines. The defaults act on every data field and the key edit; members
    // override those their table makes particular.
    virtual void HabilitaCampos();   // data fields and OK, Cancelar, Finalizar enabled
    virtual void DesabilitaCampos(); // the same disabled
    virtual void HabilitaBotoes();   // mode buttons (as the rights allow) and Sair enabled
    void DesabilitaBotoes();
    virtual void LimpaCampos();      // line edits emptied, combo boxes without an item
    void GuardaChave();
    void RestauraChave();
    // The required fields in their order: at the first failure its message, focus, false.
    virtual bool ValidaCampos() = 0;
    // The statements of OK per mode; "c" does nothing unless the member says so.
    virtual void IncluiRegistro() = 0;
    virtual void AlteraRegistro() = 0;
    virtual void ExcluiRegistro() = 0;
    virtual void ConsultaRegistro() {}

    // Leaving the key edit for any control but Cancelar and Finalizar. The standard exit:
    // empty key (message in insert mode only), else the row by selectByKey(); no row:
    // recordMissing() and, outside insert mode, the not-found message; a row in insert
    // mode: the already-exists message; a row otherwise: showRecord(), the key edit locked
    // and the focus on the next field (delete and consult: all fields locked, focus on OK).
    virtual void keyExit();
    // The refresh the open mode's button runs after a refused change or delete: the row read again
    // the way the user reached it. By default the key exit on the key shown (its statement,
    // showRecord, a new shownAsRead, the not-found message for a row now gone, the focus where the
    // key exit puts it); a member that reads its row otherwise reads it again through its reader.
    virtual void readRowAgain();
    // A member's own handler of a mode button: runs on every press but the refresh.
    void onModeButton(QPushButton *button, std::function<void()> handler);
    // What OK does: the open mode's routine. A member that runs something of its own first calls it.
    void carryOutMode();

    // The key's statement and bound key, into an emptied query. Every member with a key edit
    // overrides both; the grouped look has none.
    virtual void selectByKey(vetra::db::Query &) {}
    // The found row into the fields.
    virtual void showRecord(vetra::db::Query &) {}
    // No row for the key: by default the other data fields are emptied.
    virtual void recordMissing();

    // The row the key exit found, every column selectByKey() selected as the engine gave it, kept
    // when it was shown (empty before, and once another key is looked up): what AlteraRegistro's
    // and ExcluiRegistro's writers compare with, narrowed with only() to their table's columns.
    const vetra::db::AsRead &shownAsRead() const { return m_shownAsRead; }
    // For a member that reads and shows its row otherwise (no key exit), or that keeps a row it
    // has just saved on screen: the row as it now stands. ByKey, once the row is on screen: it
    // is the row selectByKey() reads and showRecord() shows, read again as the key exit's row.
    enum class ReadAgain { No, ByKey };
    void setShownAsRead(const vetra::db::AsRead &asRead, ReadAgain again = ReadAgain::No);

    // Inserts a row of table numbered "highest + 1", in one transaction that holds the table's
    // numbering (vetra::db::insertWithNextKey): insert(number) runs the statement, and when
    // another workstation took the number first (key violation) the next one is tried, a
    // bounded number of times. Answers the number used; after any other engine error, or
    // too many clashes, shows "Erro ao gravar!" (or that the server cannot be reached) and
    // answers nothing, leaving the fields as the user typed them.
    std::optional<qint64> insertNumbered(const QString &table, const std::function<qint64()> &readHighest,
                                         const std::function<void(qint64 number)> &insert);

    // The scratch query of the screen's statements, on the main connection (Vetra_ZPDR).
    vetra::db::Query &queZPDR();
    // An information box over this screen.
    void info(const QString &text);

    QLineEdit *keyEdit() const { return m_keyEdit; }
    const QList<QWidget *> &dataFields() const { return m_fields; }

    // The grouped look names these btnincluir ... btnfinalizar and has no bitAjuda.
    QPushButton *bitIncluir;
    QPushButton *bitAlterar;
    QPushButton *bitExcluir;
    QPushButton *bitConsultar;
    QPushButton *bitAjuda = nullptr;
    QPushButton *bitSair;
    QPushButton *bitAtualizar;
    QPushButton *bitCancelar;
    QPushButton *bitFinalizar;

private:
    void connectGrouped();
    void dispatchModeButton(QPushButton *button);
    void offerRefresh();
    void withdrawRefresh();
    QPushButton *modeButton(const QString &mode) const;
    void setModeGroupOpen(bool open);
    void openMode(const QString &mode, const QString &okCaption);
    void bitIncluirClick();
    void bitAlterarClick();
    void bitExcluirClick();
    void bitConsultarClick();
    void bitAtualizarClick();
    void bitCancelarClick();
    void bitFinalizarClick();

    int m_formNumber;
    FormRights m_rights;
    QString m_vModo;
    QString m_chave;
    KeyMessages m_keyMessages;
    QLineEdit *m_keyEdit = nullptr;
    QList<QWidget *> m_fields;
    QHash<QString, QString> m_okCaptions; // grouped look: OK's caption per mode
    QString m_idleOk;
    bool m_sairStaysOpen = false;
    QWidget *m_dataGroup = nullptr;
    QWidget *m_modeGroup = nullptr;
    QWidget *m_confirmGroup = nullptr;
    std::unique_ptr<vetra::db::Query> m_queZPDR;
    vetra::db::AsRead m_shownAsRead;
    // The key exit's row: when it was read, what the fields showed.
    bool m_shownByKeyExit = false;
    quint64 m_shownSerial = 0;
    QList<QVariant> m_shownValues;
    // The open mode's button while it offers the refresh; the press it took.
    QPushButton *m_refreshButton = nullptr;
    bool m_pressTaken = false;
    // The buttons the offer opened, each with the state it had.
    QList<std::pair<QPushButton *, bool>> m_closedStates;
};

} // namespace vetra::framework
