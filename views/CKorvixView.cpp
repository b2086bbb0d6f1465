// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/CKorvixView.h"

#include "layout/CHome.h"
#include "layout/CLift.h"
#include "layout/CPunct.h"
#include "layout/CRoot.h"
#include "layout/CStreet.h"
#include "layout/DrawCommand.h"
#include "layout/PaneSizeSearch.h"
#include "model/NodeKind.h"
#include "model/ResString.h"
#include "views/ColourCommands.h"
#include "views/CommandId.h"
#include "views/CommandMenu.h"
#include "views/QtConversions.h"
#include "views/TableImage.h"
#include "views/TablePainter.h"
#include "views/ViewServices.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QToolTip>

namespace {

constexpr qsizetype kTipLimit = 1023;
// How long the table stays unchanged before its picture is kept.
constexpr int kKeepTableAfterMs = 150;
// How long the pane stays unchanged before an empty table is explained.
constexpr int kExplainEmptyAfterMs = 250;
// The marked node's outline: a pen this wide around its rectangle grown by
// two pixels, and what it may paint over beyond the rectangle.
constexpr int kOutlinePen = 3;
constexpr int kOutlineMargin = 5;
// The focus frame around what is seen, and what its pen may paint over on
// each side of its line.
constexpr int kFocusFramePen = 2;
constexpr int kFocusFrameMargin = 2;
// A picture of a canvas larger than this (in device pixels) is not kept: a
// zoomed table is painted where it is exposed instead.
constexpr qint64 kLargestKeptPicture = qint64{3840} * 2160;
// One notch of a mouse wheel.
constexpr int kWheelNotch = 120;

} // namespace

CKorvixView::CKorvixView(ViewServices &services, QWidget *parent)
    : QWidget(parent)
    , m_Services(services)
{
    setObjectName(QStringLiteral("tableView"));
    // Without a layout the pane shows the window's own background, which
    // the paint fills itself: the table covers the whole pane, and a fill
    // under it would cost as much as a good part of the table.
    setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // F6 and Shift+F6 move the focus here from the tree.
    setFocusPolicy(Qt::StrongFocus);
    m_KeepTable.setSingleShot(true);
    m_KeepTable.setInterval(kKeepTableAfterMs);
    connect(&m_KeepTable, &QTimer::timeout, this, &CKorvixView::KeepPicture);
    m_ExplainEmpty.setSingleShot(true);
    m_ExplainEmpty.setInterval(kExplainEmptyAfterMs);
    connect(&m_ExplainEmpty, &QTimer::timeout, this, &CKorvixView::ExplainEmptyTable);

    m_ZoomIn = new QAction(LoadResString(TextId::ZoomInMenuText), this);
    m_ZoomIn->setObjectName(QStringLiteral("zoomIn"));
    m_ZoomIn->setStatusTip(LoadResString(TextId::ZoomInStatusTip));
    m_ZoomIn->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(m_ZoomIn, &QAction::triggered, this, [this] { ZoomIn(); });
    m_ZoomOut = new QAction(LoadResString(TextId::ZoomOutMenuText), this);
    m_ZoomOut->setObjectName(QStringLiteral("zoomOut"));
    m_ZoomOut->setStatusTip(LoadResString(TextId::ZoomOutStatusTip));
    m_ZoomOut->setShortcuts({QKeySequence(QKeySequence::ZoomOut)});
    connect(m_ZoomOut, &QAction::triggered, this, [this] { ZoomOut(); });
    m_ZoomFit = new QAction(LoadResString(TextId::ZoomFitMenuText), this);
    m_ZoomFit->setObjectName(QStringLiteral("zoomFit"));
    m_ZoomFit->setStatusTip(LoadResString(TextId::ZoomFitStatusTip));
    m_ZoomFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(m_ZoomFit, &QAction::triggered, this, &CKorvixView::ZoomToFit);
    // The shortcuts work wherever the focus is in the window, also before
    // a menu holds the actions.
    addActions(ZoomActions());
}

QAbstractScrollArea *CKorvixView::ScrollArea() const
{
    QWidget *viewport = parentWidget();
    auto *area = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport ? area : nullptr;
}

QSize CKorvixView::PaneSize() const
{
    const QAbstractScrollArea *area = ScrollArea();
    return area ? area->maximumViewportSize() : size();
}

void CKorvixView::ResizeCanvas(const QSize &canvas)
{
    if (!ScrollArea() || size() == canvas)
        return;
    m_ResizingCanvas = true;
    resize(canvas);
    m_ResizingCanvas = false;
}

QString CKorvixView::StatusText() const
{
    const CPunct *point = m_Services.root.m_CurPunct;
    if (!point)
        return {};
    return LoadResString(m_Zoomed.automatic ? TextId::TableStatusAutomaticZoom : TextId::TableStatusText)
        .arg(point->m_Name, CurrentLayoutModeTitle(*point))
        .arg(m_Zoomed.zoom);
}

void CKorvixView::ZoomIn(std::optional<QPoint> anchor)
{
    if (m_Services.root.m_CurPunct && m_Zoomed.zoom < kLargestZoom)
        ChooseZoom(NextZoomStep(m_Zoomed.zoom), anchor);
}

void CKorvixView::ZoomOut(std::optional<QPoint> anchor)
{
    // Below a zoom chosen because nothing smaller shows the point there is
    // nothing to show.
    if (m_Services.root.m_CurPunct && m_Zoomed.zoom > kFitZoom && !m_Zoomed.automatic)
        ChooseZoom(PreviousZoomStep(m_Zoomed.zoom), anchor);
}

void CKorvixView::ZoomToFit()
{
    if (m_Services.root.m_CurPunct)
        ChooseZoom(std::nullopt, std::nullopt);
}

void CKorvixView::ChooseZoom(std::optional<int> zoom, std::optional<QPoint> anchor)
{
    CPunct *point = m_Services.root.m_CurPunct;
    QAbstractScrollArea *area = ScrollArea();
    // Where the anchor lies on the pane, and where on the canvas, in parts
    // of its size: after the new layout the same part goes to the same place.
    const QRect seen = area ? QRect(-pos(), area->viewport()->size()) : rect();
    const QPoint at = anchor ? *anchor : seen.center();
    const QPoint onPane = at - seen.topLeft();
    const double partX = width() > 0 ? static_cast<double>(at.x()) / width() : 0.0;
    const double partY = height() > 0 ? static_cast<double>(at.y()) / height() : 0.0;
    if (zoom)
        m_ChosenZoom.insert(point->m_Name, *zoom);
    else
        m_ChosenZoom.remove(point->m_Name);
    ReLayout();
    if (area) {
        area->horizontalScrollBar()->setValue(static_cast<int>(partX * width()) - onPane.x());
        area->verticalScrollBar()->setValue(static_cast<int>(partY * height()) - onPane.y());
    }
}

void CKorvixView::ExplainEmptyTable()
{
    CPunct *point = m_Services.root.m_CurPunct;
    if (!point || point->m_Valid)
        return;
    // Even the largest zoom did not show the point: the words name the
    // pane, not the canvas tried last.
    const QSize pane = PaneSize();
    QString reason;
    if (point->m_Lifts.empty()) {
        reason = LoadResString(TextId::EmptyTableNoLifts).arg(point->m_Name);
    } else if (const std::optional<Size> needed = SmallestPaneFor(*point, pane.width(), pane.height())) {
        reason = LoadResString(TextId::EmptyTablePaneTooSmall)
                     .arg(point->m_Name)
                     .arg(needed->cx)
                     .arg(needed->cy)
                     .arg(pane.width())
                     .arg(pane.height());
    } else {
        reason = LoadResString(TextId::EmptyTableNotPlaced).arg(point->m_Name);
    }
    m_EmptyReason = reason;
    emit TableEmpty(reason);
}

void CKorvixView::KeepPicture()
{
    m_KeepTable.stop();
    m_Table.Update(m_Services.root, size(), devicePixelRatioF(), logicalDpiY());
}

QSize CKorvixView::sizeHint() const
{
    return QSize(100, 100);
}

QString CKorvixView::TooltipText(const CNodeB &node)
{
    QString text;
    switch (node.GetKind()) {
    case NodeKind::Street:
        text = node.m_Name;
        break;
    case NodeKind::Home:
        text = (node.m_pParent ? node.m_pParent->m_Name : QString()) + u',' + node.m_Name;
        break;
    case NodeKind::Lift: {
        const auto &lift = static_cast<const CLiftB &>(node);
        text = lift.m_Name + QStringLiteral(" (") + lift.ID + u')';
        if (lift.IDPro != 0)
            text += QStringLiteral(" - %1").arg(lift.IDPro);
        else
            text += QStringLiteral(" - %1:%2:%3").arg(lift.SubNet).arg(lift.UM).arg(lift.Slot);
        break;
    }
    default:
        break;
    }
    return text.left(kTipLimit);
}

void CKorvixView::ReLayout()
{
    const QSize pane = PaneSize();
    if (CPunct *point = m_Services.root.m_CurPunct) {
        const auto chosen = m_ChosenZoom.constFind(point->m_Name);
        if (chosen != m_ChosenZoom.cend()) {
            m_Zoomed = LayOutZoomed(*point, pane.width(), pane.height(), *chosen);
            // A zoom chosen for a larger pane may no longer show the point.
            if (!point->m_Valid && !point->m_Lifts.empty())
                m_Zoomed = LayOutZoomed(*point, pane.width(), pane.height(), std::nullopt);
        } else {
            m_Zoomed = LayOutZoomed(*point, pane.width(), pane.height(), std::nullopt);
        }
        ResizeCanvas(QSize(m_Zoomed.canvas.cx, m_Zoomed.canvas.cy));
        if (point->m_Valid) {
            // Once per layout, so that painting only reads it.
            m_FittedDpi = logicalDpiY();
            FitLabelsAtDpi(*point, m_FittedDpi);
            m_ExplainEmpty.stop();
            if (!m_EmptyReason.isEmpty()) {
                m_EmptyReason.clear();
                emit TableShown();
            }
        } else {
            m_ExplainEmpty.start();
        }
    } else {
        m_Zoomed = {};
        ResizeCanvas(pane);
    }
    m_Table.Invalidate();
    update();
    RefreshFocusFrame();
    emit StatusChanged(StatusText());
}

void CKorvixView::ResetView()
{
    m_SelStreet = nullptr;
    m_SelectedNode = nullptr;
    m_MarkedNode = nullptr;
    m_ChangedLifts.clear();
    m_ExplainEmpty.stop();
    if (!m_EmptyReason.isEmpty()) {
        m_EmptyReason.clear();
        emit TableShown();
    }
    QToolTip::hideText();
    m_Zoomed = {};
    ResizeCanvas(PaneSize());
    m_Table.Invalidate();
    update();
    RefreshFocusFrame();
    emit StatusChanged(StatusText());
}

void CKorvixView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A canvas is sized by its own layout; its pane's changes come through
    // the scroll area.
    if (m_Services.root.m_CurPunct && !m_ResizingCanvas)
        ReLayout();
    RefreshFocusFrame();
}

void CKorvixView::SetMarkedNode(const CNodeB *node)
{
    if (node == m_MarkedNode)
        return;
    // Only the old and the new outline are painted again: walking the tree
    // with the arrow keys would otherwise copy the whole pane at each step.
    const QRect before = OutlineArea();
    m_MarkedNode = node;
    update(QRegion(before) + OutlineArea());
    RefreshFocusFrame();
    // The table scrolls to what the tree selected.
    const QRect marked = MarkedRect();
    if (auto *area = qobject_cast<QScrollArea *>(ScrollArea()); area && !marked.isEmpty())
        area->ensureVisible(marked.center().x(), marked.center().y(), marked.width() / 2 + kOutlineMargin,
                            marked.height() / 2 + kOutlineMargin);
}

QRect CKorvixView::OutlineArea() const
{
    const QRect marked = MarkedRect();
    return marked.isEmpty() ? QRect() : marked.adjusted(-kOutlineMargin, -kOutlineMargin, kOutlineMargin, kOutlineMargin);
}

QRect CKorvixView::FocusFrameRect() const
{
    if (!hasFocus() || !MarkedRect().isEmpty())
        return {};
    return visibleRegion().boundingRect().adjusted(1, 1, -1, -1);
}

void CKorvixView::RefreshFocusFrame()
{
    const QRect frame = FocusFrameRect();
    if (frame == m_FocusFrame)
        return;
    QRegion lines;
    for (const QRect &drawn : {m_FocusFrame, frame}) {
        if (!drawn.isEmpty())
            lines += QRegion(drawn.adjusted(-kFocusFrameMargin, -kFocusFrameMargin, kFocusFrameMargin,
                                            kFocusFrameMargin))
                - QRegion(drawn.adjusted(kFocusFrameMargin, kFocusFrameMargin, -kFocusFrameMargin,
                                         -kFocusFrameMargin));
    }
    m_FocusFrame = frame;
    update(lines);
}

QRect CKorvixView::MarkedRect() const
{
    const CPunct *point = m_Services.root.m_CurPunct;
    if (!m_MarkedNode || !point || !point->m_Valid || const_cast<CNodeB *>(m_MarkedNode)->GetPunct() != point)
        return {};
    Rect rect;
    switch (m_MarkedNode->GetKind()) {
    case NodeKind::Street:
        // Streets and houses have places only in a layout by streets.
        if (!point->m_ByProvider)
            rect = static_cast<const CStreet *>(m_MarkedNode)->m_RectFrame;
        break;
    case NodeKind::Home:
        if (!point->m_ByProvider)
            rect = static_cast<const CHome *>(m_MarkedNode)->m_Rect;
        break;
    case NodeKind::Lift:
        rect = static_cast<const CLift *>(m_MarkedNode)->m_Rect;
        break;
    default:
        break;
    }
    return ToQRect(rect);
}

void CKorvixView::SetChangedLifts(QHash<const CNodeB *, QColor> lifts)
{
    m_ChangedLifts = std::move(lifts);
    update();
}

QList<QPair<QRect, QColor>> CKorvixView::ChangedLiftOutlines() const
{
    QList<QPair<QRect, QColor>> outlines;
    const CPunct *point = m_Services.root.m_CurPunct;
    if (m_ChangedLifts.isEmpty() || !point || !point->m_Valid)
        return outlines;
    for (auto it = m_ChangedLifts.cbegin(); it != m_ChangedLifts.cend(); ++it) {
        const CNodeB *node = it.key();
        if (node->GetKind() != NodeKind::Lift || const_cast<CNodeB *>(node)->GetPunct() != point)
            continue;
        const QRect rect = ToQRect(static_cast<const CLift *>(node)->m_Rect);
        if (!rect.isEmpty())
            outlines.append({rect, it.value()});
    }
    return outlines;
}

void CKorvixView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The outline goes over whatever the table painted, in every paint.
    const auto outline = qScopeGuard([&] {
        const QList<QPair<QRect, QColor>> changed = ChangedLiftOutlines();
        if (!changed.isEmpty()) {
            painter.save();
            painter.setClipRegion(event->region());
            painter.setBrush(Qt::NoBrush);
            for (const auto &[rect, colour] : changed) {
                painter.setPen(QPen(colour, 2));
                painter.drawRect(rect.adjusted(1, 1, -2, -2));
            }
            painter.restore();
        }
        const QRect marked = MarkedRect();
        // Nothing outlined here: the focus is shown around what is seen.
        const QRect focusFrame = FocusFrameRect();
        if (marked.isEmpty() && focusFrame.isEmpty())
            return;
        painter.setClipRegion(event->region());
        painter.setBrush(Qt::NoBrush);
        if (!marked.isEmpty()) {
            // Dashed while the table has the keyboard: the arrow keys move it.
            QPen pen(palette().color(QPalette::Highlight), kOutlinePen);
            if (hasFocus())
                pen.setStyle(Qt::DashLine);
            painter.setPen(pen);
            painter.drawRect(marked.adjusted(-2, -2, 1, 1));
        } else {
            painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFramePen, Qt::DashLine));
            painter.drawRect(focusFrame);
        }
    });
    CRoot &root = m_Services.root;
    if (root.m_CurPunct) {
        if (m_Table.IsCurrentFor(size(), devicePixelRatioF(), logicalDpiY())) {
            if (m_Table.Shown()) {
                for (const QRect &exposed : event->region())
                    m_Table.Draw(painter, exposed);
                return;
            }
        } else {
            if (logicalDpiY() != m_FittedDpi) {
                // On another screen the labels take other fonts.
                m_FittedDpi = logicalDpiY();
                FitLabelsAtDpi(*root.m_CurPunct, m_FittedDpi, true);
            }
            const qreal ratio = devicePixelRatioF();
            const bool keepable = qint64{width()} * height() * ratio * ratio <= kLargestKeptPicture;
            if (keepable && size() == PaneSize()) {
                // The table fills the pane: its picture is painted now and
                // kept, so an expose later only copies.
                if (m_Table.Update(root, size(), ratio, logicalDpiY())) {
                    for (const QRect &exposed : event->region())
                        m_Table.Draw(painter, exposed);
                    return;
                }
            } else {
                // Zoomed: only the exposed part, through the pane's buffer;
                // the whole canvas is painted once the table is left alone.
                const bool shown = m_PaneBuffer.Paint(root, painter, size(), event->rect(), ratio, logicalDpiY());
                if (keepable)
                    m_KeepTable.start();
                if (shown)
                    return;
            }
        }
    }
    painter.fillRect(event->rect(), palette().brush(backgroundRole()));
}

bool CKorvixView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    QRect area;
    const QString text = TooltipAt(help->pos(), &area);
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    m_TipText = text;
    // The tip stays while the mouse is within the same tile.
    QToolTip::showText(help->globalPos(), m_TipText, this, area);
    return true;
}

QString CKorvixView::TooltipAt(const QPoint &position, QRect *area) const
{
    const CPunct *point = m_Services.root.m_CurPunct;
    if (!point)
        return {};
    Rect rect;
    const CNodeB *node = point->HitTest(position.x(), position.y(), &rect);
    // By controller a tile is named with its group, and a group's caption
    // names the group.
    const Provider *group = point->HitTestProvider(position.x(), position.y());
    QString text;
    if (node) {
        text = TooltipText(*node);
        if (group)
            text += u'\n' + LoadResString(TextId::TooltipLiftGroup).arg(group->GetName());
    } else if (group && group->m_RectName.Contains(position.x(), position.y())) {
        rect = group->m_RectName;
        text = LoadResString(TextId::TooltipGroupCaption).arg(group->GetName()).arg(group->m_Lifts.size());
    }
    *area = ToQRect(rect);
    return text.left(kTipLimit);
}

QList<CommandId> CKorvixView::ContextMenuCommands(const QPoint &position)
{
    CPunct *point = m_Services.root.m_CurPunct;
    if (!point)
        return {};
    m_SelStreet = point->HitTestStreet(position.x(), position.y());
    if (m_SelStreet)
        return {CommandId::StreetBackground};
    // Street colours are not seen in a layout by controller.
    if (point->m_ByProvider)
        return {CommandId::PointBackground};
    return {CommandId::PointBackground, CommandId::AllStreetsBackground};
}

QList<CommandId> CKorvixView::KeyboardMenuCommands(QPoint *position)
{
    *position = QPoint(0, 0);
    CPunct *point = m_Services.root.m_CurPunct;
    if (!point)
        return {};
    m_SelStreet = point->m_ByProvider ? nullptr : StreetOf(m_SelectedNode);
    if (point->m_ByProvider)
        return {CommandId::PointBackground};
    if (m_SelStreet && m_SelStreet->m_pParent == point) {
        const Rect &caption = m_SelStreet->m_RectName;
        *position = QPoint(caption.left, caption.bottom);
        return {CommandId::StreetBackground};
    }
    m_SelStreet = nullptr;
    return {CommandId::PointBackground, CommandId::AllStreetsBackground};
}

void CKorvixView::ShowKeyboardMenu()
{
    QPoint at;
    const QList<CommandId> commands = KeyboardMenuCommands(&at);
    // A street caption may lie outside the pane (a layout that failed has none).
    if (!rect().contains(at))
        at = QPoint(0, 0);
    if (const auto command = ExecCommandMenu(this, commands, mapToGlobal(at), ZoomActions()))
        RunCommand(*command);
}

void CKorvixView::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_MenuKey.IsKeyboardRequest(*event)) {
        ShowKeyboardMenu();
        return;
    }
    if (const auto command =
            ExecCommandMenu(this, ContextMenuCommands(event->pos()), event->globalPos(), ZoomActions()))
        RunCommand(*command);
}

void CKorvixView::keyPressEvent(QKeyEvent *event)
{
    if (m_MenuKey.IsKeyboardRequest(*event)) {
        ShowKeyboardMenu();
        return;
    }
    QAbstractScrollArea *area = ScrollArea();
    const auto scroll = [&](QScrollBar *bar, QAbstractSlider::SliderAction action) {
        if (area)
            bar->triggerAction(action);
    };
    switch (event->key()) {
    case Qt::Key_PageUp:
        scroll(area ? area->verticalScrollBar() : nullptr, QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        scroll(area ? area->verticalScrollBar() : nullptr, QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        scroll(area ? area->verticalScrollBar() : nullptr, QAbstractSlider::SliderToMinimum);
        scroll(area ? area->horizontalScrollBar() : nullptr, QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        scroll(area ? area->verticalScrollBar() : nullptr, QAbstractSlider::SliderToMaximum);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if ((event->modifiers() | Qt::KeypadModifier) != Qt::KeypadModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        MoveFocus(event->key());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CKorvixView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // The scroll area scrolls.
        event->ignore();
        return;
    }
    event->accept();
    m_WheelTurn += event->angleDelta().y();
    const QPoint at = event->position().toPoint();
    while (m_WheelTurn >= kWheelNotch) {
        m_WheelTurn -= kWheelNotch;
        ZoomIn(at);
    }
    while (m_WheelTurn <= -kWheelNotch) {
        m_WheelTurn += kWheelNotch;
        ZoomOut(at);
    }
}

void CKorvixView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const CPunct *point = m_Services.root.m_CurPunct;
    const QPoint at = event->position().toPoint();
    if (CNodeB *node = point ? point->HitTest(at.x(), at.y()) : nullptr)
        emit NodeActivated(node);
}

void CKorvixView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The outline turns dashed, or the focus frame appears.
    update(OutlineArea());
    RefreshFocusFrame();
}

void CKorvixView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update(OutlineArea());
    RefreshFocusFrame();
}

void CKorvixView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The pane scrolled over the table.
    RefreshFocusFrame();
}

QList<CNodeB *> CKorvixView::NodesInReadingOrder() const
{
    QList<CNodeB *> nodes;
    const CPunct *point = m_Services.root.m_CurPunct;
    if (!point || !point->m_Valid)
        return nodes;
    if (point->m_ByProvider) {
        for (const auto &[key, provider] : point->m_AllProvider.m_Providers) {
            for (CLift *lift : provider->m_Lifts)
                nodes.append(lift);
        }
        return nodes;
    }
    for (CStreet *street : ChildrenAs<CStreet>(*point)) {
        bool gap = false;
        if (street->GetTileWidth(gap) == 0)
            continue;
        nodes.append(street);
        for (CHome *home : ChildrenAs<CHome>(*street)) {
            if (home->m_Children.empty())
                continue;
            nodes.append(home);
            for (CLift *lift : ChildrenAs<CLift>(*home))
                nodes.append(lift);
        }
    }
    return nodes;
}

namespace {

// Where a node of the table is drawn: a street's caption, a house's cell, a
// lift's tile.
Rect PlaceOf(const CNodeB *node)
{
    switch (node->GetKind()) {
    case NodeKind::Street:
        return static_cast<const CStreet *>(node)->m_RectName;
    case NodeKind::Home:
        return static_cast<const CHome *>(node)->m_Rect;
    case NodeKind::Lift:
        return static_cast<const CLift *>(node)->m_Rect;
    default:
        return {};
    }
}

} // namespace

void CKorvixView::MoveFocus(int key)
{
    const QList<CNodeB *> nodes = NodesInReadingOrder();
    if (nodes.isEmpty())
        return;
    const qsizetype current = nodes.indexOf(const_cast<CNodeB *>(m_MarkedNode));
    CNodeB *next = nullptr;
    if (current < 0) {
        next = nodes.first();
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const qsizetype to = current + (key == Qt::Key_Right ? 1 : -1);
        if (to >= 0 && to < nodes.size())
            next = nodes[to];
    } else {
        // The nearest place in the next row above or below, by its centre.
        const Rect from = PlaceOf(nodes[current]);
        const int centre = (from.left + from.right) / 2;
        const bool down = key == Qt::Key_Down;
        qint64 best = 0;
        for (CNodeB *node : nodes) {
            const Rect r = PlaceOf(node);
            const int rise = down ? r.top - from.top : from.top - r.top;
            if (rise <= 0)
                continue;
            const qint64 distance = qint64{rise} * 100000 + std::abs((r.left + r.right) / 2 - centre);
            if (!next || distance < best) {
                next = node;
                best = distance;
            }
        }
    }
    if (next)
        emit NodeActivated(next);
}

void CKorvixView::RunCommand(CommandId command)
{
    CPunct *point = m_Services.root.m_CurPunct;
    if (!point)
        return;
    CStreet *street = nullptr;
    if (command == CommandId::StreetBackground) {
        street = m_SelStreet;
        if (!street)
            return;
    }
    if (ChooseAndStoreColour(command, *point, street, this, m_Services))
        ReLayout();
}
