#include <list>

#include "sorvin/com/dispatch.h"

namespace sorvin::com {
namespace {

struct Parameter {
    /// What a typed by-reference parameter points to; VT_EMPTY for all others.
    VARTYPE target = VT_EMPTY;
    /// In our interfaces a parameter that is written is never read.
    bool written = false;
};

Parameter parameterOf(const ELEMDESC& element) {
    if (element.tdesc.vt != VT_PTR || element.tdesc.lptdesc->vt == VT_VARIANT)
        return {};
    const VARTYPE target = element.tdesc.lptdesc->vt;
    return {.target = target == VT_PTR ? VARTYPE{VT_DISPATCH} : target,
            .written = (element.paramdesc.wParamFlags & PARAMFLAG_FOUT) != 0};
}

/// Empty for an unknown member.
std::vector<Parameter> parametersOf(ITypeInfo& type, DISPID member) {
    std::vector<Parameter> parameters;
    FUNCDESC* function = nullptr;
    for (UINT index = 0; parameters.empty() && SUCCEEDED(type.GetFuncDesc(index, &function)); ++index) {
        for (int position = 0; function->memid == member && position < function->cParams; ++position)
            parameters.push_back(parameterOf(function->lprgelemdescParam[position]));
        type.ReleaseFuncDesc(function);
    }
    return parameters;
}

/// A variable of a parameter's own type, which takes the place of the caller's argument during the call.
class StandIn {
public:
    StandIn(const VARIANT& argument, Parameter parameter) : argument(argument), parameter(parameter) {}
    ~StandIn() { VariantClear(&value); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    HRESULT fill() {
        if (!parameter.written)
            return VariantChangeType(&value, &argument, 0, parameter.target);
        V_VT(&value) = parameter.target;
        return S_OK;
    }

    VARIANT reference() {
        VARIANT pointer{};
        V_VT(&pointer) = VT_BYREF | parameter.target;
        V_BYREF(&pointer) = &V_BYREF(&value);
        return pointer;
    }

    void deliver() {
        if (parameter.written && V_VT(&argument) == (VT_BYREF | VT_VARIANT))
            std::swap(*V_VARIANTREF(&argument), value);
    }

private:
    VARIANT argument;
    Parameter parameter;
    VARIANT value{};
};

/// Arguments are stored named ones first, then the others from the last to the first.
std::size_t positionOf(const DISPPARAMS& arguments, UINT index) {
    return index < arguments.cNamedArgs ? arguments.rgdispidNamedArgs[index] : arguments.cArgs - 1 - index;
}

/// A typed variable of the caller that is to be written goes to the member itself, or is refused there.
bool needsStandIn(const VARIANT& argument, Parameter parameter) {
    const bool typedVariable = V_ISBYREF(&argument) && V_VT(&argument) != (VT_BYREF | VT_VARIANT);
    return parameter.target != VT_EMPTY && V_VT(&argument) != (VT_BYREF | parameter.target) &&
           !(typedVariable && parameter.written);
}

/// The arguments of one call, with stand-ins where they are needed.
class TypedArguments {
public:
    TypedArguments(const DISPPARAMS& given, const std::vector<Parameter>& parameters, UINT* badArgument)
        : values(given.rgvarg, given.rgvarg + given.cArgs), typed{values.data(), given.rgdispidNamedArgs,
                                                                  given.cArgs, given.cNamedArgs} {
        for (UINT index = 0; index < given.cArgs; ++index) {
            const std::size_t position = positionOf(given, index);
            if (position >= parameters.size() || !needsStandIn(values[index], parameters[position]))
                continue;
            StandIn& standIn = standIns.emplace_back(values[index], parameters[position]);
            const HRESULT converted = standIn.fill();
            if (FAILED(converted) && badArgument)
                *badArgument = index;
            check(converted);
            values[index] = standIn.reference();
        }
    }

    DISPPARAMS* get() { return &typed; }

    void deliverResults() {
        for (StandIn& standIn : standIns)
            standIn.deliver();
    }

private:
    std::vector<VARIANT> values;
    DISPPARAMS typed;
    std::list<StandIn> standIns;
};

} // namespace

Reference<ITypeInfo> loadTypeInfo(REFIID id) {
    ITypeInfo* type = nullptr;
    check(loadTypeLibrary()->GetTypeInfoOfGuid(id, &type));
    return Reference<ITypeInfo>(type);
}

HRESULT invokeMember(ITypeInfo& type, IDispatch* object, DISPID member, WORD flags,
                     const DISPPARAMS& arguments, VARIANT* result, EXCEPINFO* exception, UINT* badArgument) {
    try {
        TypedArguments typed(arguments, parametersOf(type, member), badArgument);
        const HRESULT outcome =
            type.Invoke(object, member, flags, typed.get(), result, exception, badArgument);
        if (SUCCEEDED(outcome))
            typed.deliverResults();
        return outcome;
    } catch (...) {
        return reportFailure(IID_IDispatch);
    }
}

} // namespace sorvin::com
