#pragma once
// Runs an event handler of a window so that no exception leaves it: an error that ends the
// handler (an arithmetic fault of a calculation, a table that cannot be read, a file that cannot
// be written) is shown in a stop box titled MsgCaption, as the platform's default error report
// showed it, and the window stays open. Every window connects its handlers so:
//
//     ConnectGuarded(siCalc, &QAction::triggered, this, &TFormStrength::btnCalcClick);
//     ConnectGuarded(pcMain, &QTabWidget::currentChanged, this, [this](int index) { ... });

#include "support/gui/MessageBoxes.h"

#include <QObject>

#include <exception>
#include <utility>

template <typename Handler>
void ReportErrors(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        MsgBox(e.what(), MsgIcon::Stop);
    }
}

namespace GuardedHandler {

// The handler run through ReportErrors, taking the arguments of the handler's own call operator,
// so that the connection hands it as many of the signal's arguments as it takes.
template <class Handler, class Self, class... Args>
auto Of(Handler handler, void (Self::*)(Args...) const)
{
    return [handler = std::move(handler)](Args... args) { ReportErrors([&] { handler(args...); }); };
}

} // namespace GuardedHandler

// Connects the signal to the receiver's member function run through ReportErrors; the connection
// goes with the receiver.
template <class Sender, class Signal, class Receiver, class Owner, class... Args>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver, void (Owner::*handler)(Args...))
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        ReportErrors([&] { (receiver->*handler)(args...); });
    });
}

// The same for a function object (a lambda, a HandlerGuard's Guarded handler).
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, const QObject* receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, GuardedHandler::Of(std::move(handler), &Handler::operator()));
}
