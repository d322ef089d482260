// LookupPage: the tab "查漢字" of the main window. Three searches (by character, by Tâi-lô spelling with
// an optional reading-type choice, by Pingshui rhyme) each replace the filter of the lookup query on
// every keystroke; the grid lists the visible readings and two memos show the current row's texts.
// The query itself belongs to the main window.
#pragma once

#include "dataset.h"
#include "design_units.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace telvora {

class DatasetGridModel;
class UserMessages;

class LookupPage : public QWidget {
    Q_OBJECT
public:
    LookupPage(const DesignUnits& units, UserMessages& messages, QWidget* parent = nullptr);

    // At start-up, before the dictionary opens: the rhyme names and the reading-type choice "全".
    void fillSelectors();
    // Once the dictionary's queries are open: shows the lookup query, every row visible.
    void bindQuery(Dataset* FDQueryTelvoraTable);

    // Controls, named as the window names them.
    QLabel* TntLabel1;
    QLineEdit* TntEdit2;
    QLabel* TntLabel8;
    QLineEdit* TntEdit1_spell_Search;
    QComboBox* ComboBox2;
    QLabel* TntLabel11;
    QComboBox* ComboBox1;
    QTableView* TntDBGrid2;
    QPlainTextEdit* TntDBMemo1;
    QPlainTextEdit* TntDBMemo2;
    QLabel* rowCountLabel;  // how many readings the search found

    // Puts the selected rows (the current one when none is selected) on the clipboard as tab-separated
    // text under the column titles; `standard`: the readings in their standard written forms.
    void copySelectedRows(bool standard = false);

    // Handlers.
    void TntEdit2Change();
    void TntEdit1_spell_SearchChange();
    void ComboBox1Change();
    void DataSource1UpdateData();

private:
    void applyFilter(const QString& expression);
    void setTypeChoiceQuietly(const QString& text);
    void showCurrentRow();
    void applyColumnWidths();
    void showRowCount();

    DesignUnits m_units;
    UserMessages& m_messages;
    Dataset* m_query = nullptr;
    DatasetGridModel* m_model = nullptr;
};

}  // namespace telvora
