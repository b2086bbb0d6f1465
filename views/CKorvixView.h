// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout/TableZoom.h"
#include "model/Geometry.h"
#include "views/CommandId.h"
#include "views/ContextMenuKey.h"
#include "views/PaneBuffer.h"
#include "views/TableImage.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

class CNodeB;
class CStreet;
class QAction;
class QAbstractScrollArea;
struct ViewServices;

// The table: paints the current dispatch point's layout, lays it out again
// on every size change, names the street, house or lift under the mouse in a
// tooltip, and offers the background colours on a right click.
// Inside a scroll area (TablePane) it is the canvas: the point is laid out
// for the area's size times the zoom, and the area scrolls over it.
class CKorvixView : public QWidget
{
    Q_OBJECT

public:
    explicit CKorvixView(ViewServices &services, QWidget *parent = nullptr);

    // Lays the current point out again for the client size and repaints.
    void ReLayout();
    // Forgets what pointed into the structure (after the structure changed)
    // and repaints.
    void ResetView();
    // The commands of the right-click menu at a client position
    // (StreetBackground over a street frame, else PointBackground and
    // AllStreetsBackground; none without a current point). Sets the street
    // the next StreetBackground acts on.
    QList<CommandId> ContextMenuCommands(const QPoint &position);
    // The commands of the menu opened from the keyboard: StreetBackground
    // for the street of the selected node (the tree's selection) when it is
    // in the current point, else PointBackground and AllStreetsBackground.
    // Sets the street the next StreetBackground acts on and where, in client
    // coordinates, the menu opens.
    QList<CommandId> KeyboardMenuCommands(QPoint *position);
    // Runs a colour command (PointBackground, StreetBackground,
    // AllStreetsBackground) on the current point.
    void RunCommand(CommandId command);

    // The node selected elsewhere (the tree), which the keyboard menu is for.
    void SetSelectedNode(CNodeB *node) { m_SelectedNode = node; }
    // Outlines a street, house or lift (the tree's selection) while its point
    // is drawn; null, a point, or a node of another point outline nothing.
    void SetMarkedNode(const CNodeB *node);
    const CNodeB *MarkedNode() const { return m_MarkedNode; }
    // Lifts a comparison found changed, outlined in the colour of their
    // change while their point is drawn; they must live until the next
    // call or ResetView.
    void SetChangedLifts(QHash<const CNodeB *, QColor> lifts);
    // The outlines of changed lifts in the last layout: where and in what colour.
    QList<QPair<QRect, QColor>> ChangedLiftOutlines() const;
    // Where the outline goes: the node's rectangle in the last layout; empty
    // when it has none there.
    QRect MarkedRect() const;

    // The tooltip text for a node under the mouse: the street's name; the
    // street's and the house's name; the lift's name, ID and connection.
    static QString TooltipText(const CNodeB &node);

    QSize sizeHint() const override;

    // The zoom the table is drawn at, and whether the view chose it because
    // the point does not fit its pane.
    int Zoom() const { return m_Zoomed.zoom; }
    bool AutomaticZoom() const { return m_Zoomed.automatic; }
    // The size the point is fitted to at 100 %: the scroll area's whole
    // viewport, or the view's own size.
    QSize PaneSize() const;
    // Zooms in or out a step, keeping the canvas point `anchor` (canvas
    // coordinates) under the same place of the pane; without one, the
    // pane's centre. ZoomToFit lays out for the pane again (or the smallest
    // zoom that shows the point).
    void ZoomIn(std::optional<QPoint> anchor = std::nullopt);
    void ZoomOut(std::optional<QPoint> anchor = std::nullopt);
    void ZoomToFit();
    // The zoom commands, for the View menu (shortcuts Ctrl++, Ctrl+-, Ctrl+0).
    QList<QAction *> ZoomActions() const { return {m_ZoomIn, m_ZoomOut, m_ZoomFit}; }
    // Which point, mode and zoom are drawn, for the status bar; empty when
    // no point is drawn.
    QString StatusText() const;

    // Why the drawn point's table is empty, for the status bar; empty when
    // it is shown (or nothing is drawn).
    QString EmptyTableReason() const { return m_EmptyReason; }

signals:
    // The drawn point's table could not be laid out (the text says why and
    // how large the pane would have to be), or is laid out again.
    void TableEmpty(const QString &reason);
    void TableShown();
    // StatusText() changed.
    void StatusChanged(const QString &text);
    // A click or the arrow keys chose a node in the table: a street (its
    // caption), a house (its cell) or a lift (its tile).
    void NodeActivated(CNodeB *node);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // What the outline of the marked node paints over, with room for its pen.
    QRect OutlineArea() const;
    // Where the frame that shows the table's focus around what is seen goes:
    // empty while the marked node's outline shows it, or the table lacks it.
    QRect FocusFrameRect() const;
    // Paints where the focus frame was and where it goes, when that changed:
    // its pixels move with the table when it scrolls, and stay on screen
    // when an outline takes over from it, unless painted over.
    void RefreshFocusFrame();
    // Paints the picture later exposes copy.
    void KeepPicture();
    // Says why the table stays empty once the pane has stopped changing:
    // finding the size it would need lays the point out a dozen times.
    void ExplainEmptyTable();
    void ShowKeyboardMenu();
    // The scroll area the view is the canvas of, or null.
    QAbstractScrollArea *ScrollArea() const;
    // Sets the zoom chosen for the current point and lays it out again,
    // keeping `anchor` where it is on the pane.
    void ChooseZoom(std::optional<int> zoom, std::optional<QPoint> anchor);
    void ResizeCanvas(const QSize &canvas);
    void ScrollBy(int dx, int dy);
    // Moves the table's focus to the tile before or after (reading order), or
    // one row up or down.
    void MoveFocus(int key);
    // The lift tiles (or house cells and captions) of the drawn point in
    // reading order.
    QList<CNodeB *> NodesInReadingOrder() const;
    QString TooltipAt(const QPoint &position, QRect *area) const;

    QAction *m_ZoomIn = nullptr;
    QAction *m_ZoomOut = nullptr;
    QAction *m_ZoomFit = nullptr;
    // The zoom each point was given by the user, by name: kept for the run
    // and through a reload.
    QHash<QString, int> m_ChosenZoom;
    ZoomedLayout m_Zoomed;
    bool m_ResizingCanvas = false;
    // Wheel turns not yet a whole notch (a touchpad sends many small ones).
    int m_WheelTurn = 0;

    ViewServices &m_Services;
    // The picture an expose copies; painted once the table has been left
    // alone for a moment, so that a drag of the window's edge pays for one
    // paint per step, not two.
    TableImage m_Table;
    // Where a paint after a change goes before the window.
    PaneBuffer m_PaneBuffer;
    QTimer m_KeepTable;
    QTimer m_ExplainEmpty;
    QString m_EmptyReason;
    // The resolution the current point's labels were last fitted for.
    int m_FittedDpi = 0;
    QString m_TipText;
    // Where the focus frame was last drawn.
    QRect m_FocusFrame;
    CStreet *m_SelStreet = nullptr;
    CNodeB *m_SelectedNode = nullptr;
    const CNodeB *m_MarkedNode = nullptr;
    QHash<const CNodeB *, QColor> m_ChangedLifts;
    ContextMenuKey m_MenuKey;
};
