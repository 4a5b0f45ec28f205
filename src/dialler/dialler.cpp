#include "dialler/dialler.h"

#include "dialler/dialplan.h"
#include "dialler/dialsequence.h"
#include "dialler/formdial.h"
#include "dialler/formtelset.h"

namespace qomvar {

FormDial* OpenDialWindow(const DiallerContext& ctx, const QByteArray& tel1, bool useCarrierPrefix) {
    // An empty first line has nothing to dial, as an empty field has not.
    if (IsBusy(ctx.transferMode) || DialNumber(tel1, false, {}).isEmpty()) {
        return nullptr;
    }
    std::unique_ptr<TickSource> ticks =
        ctx.makeTicks ? ctx.makeTicks() : std::make_unique<TimerTickSource>(kDialTickMs);
    auto* form = new FormDial(ctx.transferMode, ctx.prompter, ctx.mainWindow, ctx.scale,
                              ctx.settings, ctx.makePort(), std::move(ticks));
    form->Begin(tel1, useCarrierPrefix);
    return form;
}

bool RunDialSetup(const DiallerContext& ctx) {
    if (IsBusy(ctx.transferMode)) {
        return false;
    }
    const std::optional<DialSettings> edited =
        EditDialSettings(ctx.mainWindow, ctx.prompter, ctx.scale, ctx.settings);
    if (!edited) {
        return false;
    }
    ctx.settings = *edited;
    return true;
}

}  // namespace qomvar
