#pragma once
// The guide's search: a box for the words to find, and the list of subjects that contain them,
// which stands in the place of the feature tree while there are words to find. The hits are
// those of the chosen telephone.

#include "core/guide/GuideSearch.h"

#include <QObject>

#include <memory>

class QLineEdit;
class QListWidget;
class QWidget;

class GuideSearchPane : public QObject
{
    Q_OBJECT
public:
    // Puts the box on the window and the hit list over the feature tree.
    GuideSearchPane(QWidget* window, QWidget* featureTree);
    ~GuideSearchPane() override;

    // Searches the guide of this telephone; words already typed are searched again.
    void setTelephone(guide::Telephone telephone);
    // Puts the keyboard in the box with its words selected.
    void focusBox();
    void clear();

    QLineEdit* box() const { return m_box; }
    QListWidget* hitList() const { return m_hits; }

Q_SIGNALS:
    // The user opened a hit: with a click, Enter on the list, or Enter in the box (the first hit).
    void hitChosen(const guide::SearchHit& hit);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void search(const QString& query);
    void openHit(int index);
    // Gives the button that empties the box a name a screen reader can say.
    void nameClearButton();

    QWidget* m_featureTree;
    guide::Telephone m_telephone = guide::Telephone::System;
    QLineEdit* m_box = nullptr;                       // "txtSearch": the words to find
    QListWidget* m_hits = nullptr;                    // "lstSearchHits": over the tree while searching
    std::unique_ptr<guide::GuideSearchIndex> m_index; // for the chosen telephone
    QList<guide::SearchHit> m_shownHits;              // what the hit list shows, in order
};
