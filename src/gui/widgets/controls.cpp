/*
 * Widget helpers shared by several windows. RadioGroup wraps a QButtonGroup so a choice is read
 * and set by item index. LiveEditDelegate turns each keystroke in a line edit cell editor into a
 * signal carrying row and column. The memo and grid builders size their widgets to their content.
 * SetCellText and IsEditing let a grid be refreshed while the user types.
 */
#include "widgets/controls.h"

#include <algorithm>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

namespace velmora {

RadioGroup::RadioGroup(const char* name, const QString& title, const QStringList& items, QWidget* parent,
                       Qt::Orientation orientation)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    setObjectName(name);
    QBoxLayout* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // Buttons get names such as "rgrupp2_3", group name and index.
        button->setObjectName(QString("%1_%2").arg(name).arg(i));
        // The id equals the item index, so checkedId gives the index directly.
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    if (orientation == Qt::Horizontal) layout->addStretch(1);
    // The first item starts chosen; setChecked does not emit idClicked, which only user clicks
    // send.
    SetItemIndex(0);
    connect(m_buttons, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::ItemIndex() const
{
    // Gives -1 when no button is checked.
    return m_buttons->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    // An index with no button returns nullptr from the group and changes nothing.
    if (QAbstractButton* button = m_buttons->button(index)) button->setChecked(true);
}

QRadioButton* RadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton*>(m_buttons->button(index));
}

QWidget* LiveEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // createEditor is const, but the connection needs a non-const receiver and emitter.
        auto* self = const_cast<LiveEditDelegate*>(this);
        // Row and column are captured when the editor opens and reported with each edit.
        const int row = index.row(), column = index.column();
        // Only line edits are wired; any other editor the base delegate makes sends no textEdited.
        connect(line, &QLineEdit::textEdited, self,
                [self, row, column](const QString& text) { emit self->textEdited(row, column, text); });
    }
    return editor;
}

QPlainTextEdit* MakeMemo(const char* name, const QString& text, QWidget* parent, MemoLines lines)
{
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (lines == MemoLines::Unwrapped) memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Line count is newlines plus one: "a\nb" gives 2, so height = 2 × lineSpacing + 14.
    const int count = static_cast<int>(text.count('\n')) + 1;
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * count + 14);
    return memo;
}

QTableWidget* LabelledGrid(const char* name, const QStringList& labels, int labelWidth, int valueWidth,
                           QWidget* parent)
{
    auto* grid = new QTableWidget(static_cast<int>(labels.size()), 2, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, labelWidth);
    grid->setColumnWidth(1, valueWidth);
    // Any action starts editing, but the label cells lack ItemIsEditable, so only value cells open
    // an editor.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int r = 0; r < labels.size(); ++r) {
        grid->setItem(r, 0, FixedItem(labels[r], grid));
        grid->setItem(r, 1, new QTableWidgetItem);
    }
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitGridHeight(grid);
    grid->setFixedWidth(labelWidth + valueWidth + 2 * grid->frameWidth());
    return grid;
}

QTableWidgetItem* FixedItem(const QString& text, const QTableWidget* grid)
{
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the cell cannot be edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setBackground(grid->palette().button());
    return item;
}

void SetCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    // A missing cell is created with the text.
    if (!item) {
        grid->setItem(row, column, new QTableWidgetItem(text));
        return;
    }
    if (item->text() != text) item->setText(text);
}

bool IsEditing(const QTableWidget* grid)
{
    // Cell editors are direct children of the viewport, and a visible one means an edit is open.
    const auto editors = grid->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(editors.begin(), editors.end(),
                       [](const QWidget* editor) { return editor->isVisible(); });
}

void FitGridHeight(QTableWidget* grid)
{
    // Frame on both sides, the header only when shown, each row's own height, and a scroll bar
    // only when its policy allows one.
    int height = 2 * grid->frameWidth();
    if (!grid->horizontalHeader()->isHidden()) height += grid->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid->rowCount(); ++r)
        height += grid->rowHeight(r);
    if (grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        height += grid->horizontalScrollBar()->sizeHint().height();
    }
    grid->setFixedHeight(height);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ShowFromMenu(QWidget* window)
{
    window->show();
    // Raising and activating brings an already open window to the front.
    window->raise();
    window->activateWindow();
}

} // namespace velmora
