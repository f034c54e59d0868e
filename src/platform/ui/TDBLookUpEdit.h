#pragma once
// The lookup edit of every subsystem: the user types the beginning of a description, Enter
// searches a table, one hit is taken at once and several are offered in the list window
// TfrmSearch. The chosen row's description goes into this edit and its code into the code
// edit of the same screen named by EditName; SearchByReturnField goes the other way.
//
// The statement is built only from the properties below (set by code, never from typed
// text); the typed value only ever reaches it as the bound parameter :StrParam.

#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

namespace vetra::db {
class Query;
}

class TfrmSearch;

class TDBLookUpEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum TFilterOption { foBeginWith, foEndWith, foBetween };
    enum TStyle { stDropDown, stLookUpWindow };
    enum TMode { mdSearchOnEnterKey, mdSearchOnExit, mdSearchOnChange };
    enum TSetLWOptions { lwoShowButtons = 0x1, lwoShowLookUpEdit = 0x2, lwoAutoSize = 0x4 };
    Q_DECLARE_FLAGS(TLWOptions, TSetLWOptions)
    enum TSetGridOptions {
        goTitles = 0x1,
        goIndicator = 0x2,
        goColLines = 0x4,
        goRowLines = 0x8,
        goRowSelect = 0x10,
        goAlwaysShowSelection = 0x20
    };
    Q_DECLARE_FLAGS(TGridOptions, TSetGridOptions)

    // Events. MethodName is "DoLookUp" or "SearchByReturnField".
    using TStartEvent = std::function<void(TDBLookUpEdit &sender, const QString &methodName, bool &execute)>;
    // strParam is the pattern, with a typed "%", "_" or "\" escaped by "\"; a statement that
    // keeps :StrParam must keep its ESCAPE '\' clause. Values of further parameters of a
    // rewritten statement go through setQueryParam().
    using TSendQueryEvent = std::function<void(TDBLookUpEdit &sender, const QString &methodName,
                                               QStringList &queryLines, QString &strParam)>;
    using TAfterOpen = std::function<void(vetra::db::Query &dataSet)>;
    using TSelectEvent = std::function<void(TDBLookUpEdit &sender, const QString &methodName,
                                            QString &lookUpFieldValue, QString &returnFieldValue)>;
    using TEndQueryEvent = std::function<void(TDBLookUpEdit &sender, vetra::db::Query &query)>;
    using TNotFoundEvent = std::function<void(TDBLookUpEdit &sender)>;
    using TErrorEvent = std::function<void(TDBLookUpEdit &sender, const std::exception &objError)>;
    using TAbortEvent = std::function<void(TDBLookUpEdit &sender)>;

    explicit TDBLookUpEdit(QWidget *parent = nullptr);
    ~TDBLookUpEdit() override;

    // Properties, in the order screens set them.
    QString about() const { return m_about; }
    void setAbout(const QString &about) { m_about = about; }
    bool alwaysShowWindow() const { return m_alwaysShowWindow; }
    void setAlwaysShowWindow(bool on) { m_alwaysShowWindow = on; }
    // Alias of a Database (vetra::db::Database::byAlias), e.g. "Vetra_ZPDR".
    QString dataBaseName() const { return m_dataBaseName; }
    void setDataBaseName(const QString &name) { m_dataBaseName = name; }
    // Learns the table's columns when dataBaseName names an open-able database.
    QString tableName() const { return m_tableName; }
    void setTableName(const QString &table);
    QString lookUpField() const { return m_lookUpField; }
    void setLookUpField(const QString &field);
    QStringList listFields() const { return m_listFields; }
    void setListFields(const QStringList &fields) { m_listFields = fields; }
    // Sets tag() from the learned type of the column when the table's columns were learned.
    QString returnField() const { return m_returnField; }
    void setReturnField(const QString &field);
    QString sortField() const { return m_sortField; }
    void setSortField(const QString &field);
    // objectName of the code edit, a QLineEdit of the same screen.
    QString editName() const { return m_editName; }
    void setEditName(const QString &name) { m_editName = name; }
    TFilterOption filterOption() const { return m_filterOption; }
    void setFilterOption(TFilterOption option) { m_filterOption = option; }
    TStyle style() const { return m_style; }
    void setStyle(TStyle style) { m_style = style; }
    TMode mode() const { return m_mode; }
    void setMode(TMode mode) { m_mode = mode; }
    TLWOptions lookUpWindowOptions() const { return m_windowOptions; }
    void setLookUpWindowOptions(TLWOptions options) { m_windowOptions = options; }
    TGridOptions gridOptions() const { return m_gridOptions; }
    void setGridOptions(TGridOptions options) { m_gridOptions = options; }
    int lookUpWindowHeight() const { return m_windowHeight; }
    void setLookUpWindowHeight(int height) { m_windowHeight = height; }
    int lookUpWindowWidth() const { return m_windowWidth; }
    void setLookUpWindowWidth(int width) { m_windowWidth = width; }
    QString lookUpWindowCaption() const { return m_windowCaption; }
    void setLookUpWindowCaption(const QString &caption) { m_windowCaption = caption; }

    // 1: the code is bound as text; 2 (or anything else): as a number.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setOnStart(TStartEvent handler) { m_onStart = std::move(handler); }
    void setOnSendQuery(TSendQueryEvent handler) { m_onSendQuery = std::move(handler); }
    void setAfterOpen(TAfterOpen handler) { m_afterOpen = std::move(handler); }
    void setOnSelect(TSelectEvent handler) { m_onSelect = std::move(handler); }
    void setOnEndQuery(TEndQueryEvent handler) { m_onEndQuery = std::move(handler); }
    void setOnNotFound(TNotFoundEvent handler) { m_onNotFound = std::move(handler); }
    // An error a search's own handlers raised; a database error goes on to the error box instead.
    void setOnError(TErrorEvent handler) { m_onError = std::move(handler); }
    void setOnAbort(TAbortEvent handler) { m_onAbort = std::move(handler); }

    // Search by description; leaves the search query open for the list window.
    void DoLookUp(const QString &text);
    // Search by the code typed in the code edit; true when a row was found. A code that is
    // not a number, with tag() other than 1, throws vetra::ui::ConversionError.
    bool SearchByReturnField();
    // The interactive search on the edit's text, the list window shown when needed.
    void ShowLookUpWindow();
    // The search query (nullptr before the first search). Open on the chosen row while
    // OnSelect and OnEndQuery run.
    vetra::db::Query *LookUpQuery() const { return m_query.get(); }
    // The live list behind listFields(); the next search uses it as it then stands.
    QStringList &GetListFields() { return m_listFields; }

    // Binds a further parameter of a statement rewritten in OnSendQuery; only valid while
    // OnSendQuery runs (each search starts without any).
    void setQueryParam(const QString &name, const QVariant &value);

    // The list window, once created.
    TfrmSearch *searchWindow() const;
    // Whether the last interactive search was left without choosing.
    bool aborted() const { return m_aborted; }
    // Columns learned from the table: all of them, and the text and date ones.
    QStringList tableColumns() const { return m_columns; }
    QStringList textColumns() const { return m_textColumns; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class TfrmSearch;

    void createWindow();
    void onTextChanged();
    void handOver(int result);
    void learnColumns();
    QString searchTable() const;
    bool listHas(const QString &field) const;
    void addToList(const QString &field);
    QLineEdit *codeEdit() const;
    vetra::db::Query &searchQuery();
    void prepare(const QString &methodName, const QStringList &lines, const QString &strParam);
    void failed(const std::exception &error);
    void writeOwnText(const QString &text);
    void closeWindow(int result);

    QString m_about = QStringLiteral("...");
    bool m_alwaysShowWindow = false;
    QString m_dataBaseName;
    QString m_tableName;
    QString m_lookUpField;
    QStringList m_listFields;
    QString m_returnField;
    QString m_sortField;
    QString m_editName;
    TFilterOption m_filterOption = foBeginWith;
    TStyle m_style = stLookUpWindow;
    TMode m_mode = mdSearchOnEnterKey;
    TLWOptions m_windowOptions = TLWOptions(lwoShowButtons | lwoShowLookUpEdit);
    TGridOptions m_gridOptions = TGridOptions(goRowSelect);
    int m_windowHeight = 105;
    int m_windowWidth = 400;
    QString m_windowCaption;
    int m_tag = 0;

    TStartEvent m_onStart;
    TSendQueryEvent m_onSendQuery;
    TAfterOpen m_afterOpen;
    TSelectEvent m_onSelect;
    TEndQueryEvent m_onEndQuery;
    TNotFoundEvent m_onNotFound;
    TErrorEvent m_onError;
    TAbortEvent m_onAbort;

    std::unique_ptr<vetra::db::Query> m_query;
    QStringList m_columns;
    QStringList m_textColumns;
    QVariantMap m_extraParams;
    bool m_sendingQuery = false;
    QString m_lastText;
    bool m_found = false;
    bool m_aborted = false;
    bool m_execute = true;
    bool m_changeReacts = true;
    QPointer<TfrmSearch> m_window;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TDBLookUpEdit::TLWOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBLookUpEdit::TGridOptions)
