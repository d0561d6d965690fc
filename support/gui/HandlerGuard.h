#pragma once
// Suspends a window's own change handlers while the window writes its controls itself. The
// controls' signals keep flowing, so a numeric edit still sets its validity and colour on every
// text change; only the handlers wrapped by the guard do nothing while it is held. Blocking the
// control's signals instead would leave its validity stale.
//
//     connect(edtX_1e, &TNumEdit::Change, this, FPage2Handlers.Guarded([this] { edtX_1eChange(); }));
//     {
//         const auto suspended = FPage2Handlers.Suspend();
//         edtX_1e->Assign(state.X_1e);
//     }

#include <utility>

class HandlerGuard {
public:
    class [[nodiscard]] Suspension {
    public:
        explicit Suspension(HandlerGuard& guard) : FGuard(&guard) { ++FGuard->FDepth; }
        Suspension(Suspension&& other) noexcept : FGuard(std::exchange(other.FGuard, nullptr)) {}
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;
        Suspension& operator=(Suspension&&) = delete;
        ~Suspension()
        {
            if (FGuard)
                --FGuard->FDepth;
        }

    private:
        HandlerGuard* FGuard;
    };

    // Held until the returned object goes; suspensions nest.
    Suspension Suspend() { return Suspension(*this); }
    bool Suspended() const { return FDepth > 0; }

    // The handler, doing nothing while the guard is held.
    template <typename Handler>
    auto Guarded(Handler handler)
    {
        return [this, handler = std::move(handler)] {
            if (!Suspended())
                handler();
        };
    }

private:
    int FDepth = 0;
};
