#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include "base/subscriptions.h"
#include "core/prompts.h"
#include "program/programstate.h"
#include "program/registration_ops.h"

class QPushButton;
class QTableView;

namespace velmora {

// The registration summary as a grid model: columns 1.. of the summary, rows as many as it has.
class SummaryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SummaryModel(ProgramState& state, RegistrationState& registration, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reset();

private:
    ProgramState& m_state;
    RegistrationState& m_registration;
};

// "Sammanställning": meal sums, day sums and each person's average per day of the registration,
// and "Till Excel".
class TFormForsk2 : public QWidget {
    Q_OBJECT
public:
    TFormForsk2(ProgramState& state, RegistrationState& registration, Prompts& prompts,
                QWidget* parent = nullptr);
    ~TFormForsk2() override;
    void ShowFromMenu();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ProgramState& m_state;
    RegistrationState& m_registration;
    Prompts& m_prompts;
    SummaryModel* m_model;
    Subscription m_changed;
    QTableView* Grid1;
    QPushButton* Button1;
};

} // namespace velmora
