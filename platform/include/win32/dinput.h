// DirectInput 8 of the stand-in layer: the keyboard (by DIK code, the scan
// code with 0x80 for an extended key), the mouse (relative X, Y and wheel,
// three buttons) and every SDL joystick or game controller (absolute axes,
// buttons, hats), polled through device objects; a constant force over SDL
// rumble or haptics where a device has it. The interfaces hold the calls the
// system makes, in their documented order; the action-mapping calls are left
// out. Constants keep their documented values.
#pragma once

#include "win32/ole32.h"
#include "win32/types.h"

// This is the version DirectInput8Create is passed; only 0x0800 is accepted.
#define DIRECTINPUT_VERSION 0x0800

#define DI_OK S_OK
// DI_NOEFFECT and DI_POLLEDDEVICE are non-negative HRESULTs, so SUCCEEDED holds for them and
// callers treat them as success.
#define DI_NOEFFECT S_FALSE
#define DI_POLLEDDEVICE ((HRESULT)0x00000002L)
// Several error codes reuse the generic COM values, such as E_FAIL, E_NOTIMPL and E_OUTOFMEMORY,
// so either name compares equal.
#define DIERR_GENERIC ((HRESULT)0x80004005L)
#define DIERR_UNSUPPORTED ((HRESULT)0x80004001L)
#define DIERR_NOINTERFACE E_NOINTERFACE
#define DIERR_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define DIERR_INVALIDPARAM ((HRESULT)0x80070057L)
#define DIERR_NOTINITIALIZED ((HRESULT)0x80070015L)
#define DIERR_NOTACQUIRED ((HRESULT)0x8007000CL)
#define DIERR_INPUTLOST ((HRESULT)0x8007001EL)
#define DIERR_ACQUIRED ((HRESULT)0x800700AAL)
#define DIERR_OBJECTNOTFOUND ((HRESULT)0x80070002L)
#define DIERR_DEVICENOTREG REGDB_E_CLASSNOTREG
#define DIERR_NOTEXCLUSIVEACQUIRED ((HRESULT)0x80040205L)

// EnumDevices
#define DI8DEVCLASS_ALL 0
// EnumDevices takes these classes as `deviceClass`; DI8DEVCLASS_ALL (0) applies no class filter.
#define DI8DEVCLASS_DEVICE 1
#define DI8DEVCLASS_POINTER 2
#define DI8DEVCLASS_KEYBOARD 3
#define DI8DEVCLASS_GAMECTRL 4
// DIEDFL_ALLDEVICES is zero, so it means no filter and can be combined with the other flags.
#define DIEDFL_ALLDEVICES 0x00000000
#define DIEDFL_ATTACHEDONLY 0x00000001
#define DIEDFL_FORCEFEEDBACK 0x00000100
// An enumeration callback returns one of these; DIENUM_STOP ends the enumeration early.
#define DIENUM_STOP 0
#define DIENUM_CONTINUE 1

// The device type sits in the low byte of dwDevType, which GET_DIDEVICE_TYPE extracts, so 0x0115
// yields 0x15, a gamepad.
#define DI8DEVTYPE_DEVICE 0x11
#define DI8DEVTYPE_MOUSE 0x12
#define DI8DEVTYPE_KEYBOARD 0x13
#define DI8DEVTYPE_JOYSTICK 0x14
#define DI8DEVTYPE_GAMEPAD 0x15
#define GET_DIDEVICE_TYPE(type) ((BYTE)(type))

// Object types
#define DIDFT_ALL 0x00000000
#define DIDFT_RELAXIS 0x00000001
#define DIDFT_ABSAXIS 0x00000002
// The group masks are ORs of their members: DIDFT_AXIS is 1|2 and DIDFT_BUTTON is 4|8.
#define DIDFT_AXIS 0x00000003
#define DIDFT_PSHBUTTON 0x00000004
#define DIDFT_TGLBUTTON 0x00000008
#define DIDFT_BUTTON 0x0000000C
#define DIDFT_POV 0x00000010
#define DIDFT_NODATA 0x00000080
// The instance number occupies bits 8 to 23 beside the type byte. DIDFT_MAKEINSTANCE(3) |
// DIDFT_PSHBUTTON is 0x304, which DIDFT_GETTYPE turns back into 0x04 and DIDFT_GETINSTANCE into 3.
#define DIDFT_ANYINSTANCE 0x00FFFF00
#define DIDFT_INSTANCEMASK DIDFT_ANYINSTANCE
#define DIDFT_MAKEINSTANCE(n) ((DWORD)(n) << 8)
#define DIDFT_GETTYPE(n) ((BYTE)(n))
#define DIDFT_GETINSTANCE(n) ((WORD)((n) >> 8))
// This flag sits above the instance field, so it combines with a type and an instance without
// clashing.
#define DIDFT_FFACTUATOR 0x01000000
#define DIDOI_FFACTUATOR 0x00000001

// Cooperative levels
#define DISCL_EXCLUSIVE 0x00000001
// A level pairs one of exclusive or nonexclusive with one of foreground or background.
#define DISCL_NONEXCLUSIVE 0x00000002
#define DISCL_FOREGROUND 0x00000004
#define DISCL_BACKGROUND 0x00000008

// Properties, named by small numbers in place of a GUID
#define MAKEDIPROP(prop) (*(const GUID*)(prop))
// These numbers are passed straight as the `property` pointer of GetProperty and SetProperty.
#define DIPROP_RANGE ((const GUID*)4)
#define DIPROP_AUTOCENTER ((const GUID*)9)
// These values tell how the header's dwObj is read: ignored for the whole device, a data-format
// byte offset, or a DIDFT type and instance.
#define DIPH_DEVICE 0
#define DIPH_BYOFFSET 1
#define DIPH_BYID 2
// These values go in the dwData of a DIPROPDWORD sent with DIPROP_AUTOCENTER.
#define DIPROPAUTOCENTER_OFF 0
#define DIPROPAUTOCENTER_ON 1

// Effects
#define DIEFF_OBJECTIDS 0x00000001
#define DIEFF_OBJECTOFFSETS 0x00000002
#define DIEFF_CARTESIAN 0x00000010
#define DIEFF_POLAR 0x00000020
#define DIEFF_SPHERICAL 0x00000040
// These flags choose which DIEFFECT members SetParameters reads; DIEP_START also starts the effect
// once the parameters are set.
#define DIEP_DURATION 0x00000001
#define DIEP_GAIN 0x00000004
#define DIEP_DIRECTION 0x00000040
#define DIEP_TYPESPECIFICPARAMS 0x00000100
#define DIEP_START 0x20000000
#define DIEB_NOTRIGGER 0xFFFFFFFF
// This is the full scale of dwGain and of a constant force's magnitude.
#define DI_FFNOMINALMAX 10000
#ifndef INFINITE
// The guard keeps an earlier definition from being redefined; Start takes this value as its
// iteration count to play until Stop.
#define INFINITE 0xFFFFFFFF
#endif

// Callers set dwSize to the structure's size; the name fields are fixed 260-byte strings.
typedef struct DIDEVICEINSTANCEA {
    DWORD dwSize;
    GUID guidInstance;
    GUID guidProduct;
    DWORD dwDevType;
    CHAR tszInstanceName[260];
    CHAR tszProductName[260];
    GUID guidFFDriver;
    WORD wUsagePage;
    WORD wUsage;
} DIDEVICEINSTANCEA, *LPDIDEVICEINSTANCEA;
typedef const DIDEVICEINSTANCEA* LPCDIDEVICEINSTANCEA;

typedef struct DIDEVICEOBJECTINSTANCEA {
    DWORD dwSize;
    GUID guidType;
    DWORD dwOfs;
    // dwType holds the object's DIDFT type and instance, in the layout DIDFT_MAKEINSTANCE builds.
    DWORD dwType;
    DWORD dwFlags;
    CHAR tszName[260];
    DWORD dwFFMaxForce;
    DWORD dwFFForceResolution;
    WORD wCollectionNumber;
    WORD wDesignatorIndex;
    WORD wUsagePage;
    WORD wUsage;
    DWORD dwDimension;
    WORD wExponent;
    WORD wReportId;
} DIDEVICEOBJECTINSTANCEA, *LPDIDEVICEOBJECTINSTANCEA;
typedef const DIDEVICEOBJECTINSTANCEA* LPCDIDEVICEOBJECTINSTANCEA;

typedef BOOL(CALLBACK* LPDIENUMDEVICESCALLBACKA)(LPCDIDEVICEINSTANCEA, LPVOID);
typedef BOOL(CALLBACK* LPDIENUMDEVICEOBJECTSCALLBACKA)(LPCDIDEVICEOBJECTINSTANCEA, LPVOID);

// This places one object in the GetDeviceState buffer: dwOfs is its byte offset, and dwType is a
// DIDFT type and instance mask.
typedef struct _DIOBJECTDATAFORMAT {
    const GUID* pguid;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
} DIOBJECTDATAFORMAT, *LPDIOBJECTDATAFORMAT;
typedef const DIOBJECTDATAFORMAT* LPCDIOBJECTDATAFORMAT;

typedef struct _DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwObjSize;
    DWORD dwFlags;
    // dwDataSize is the size GetDeviceState must be given; rgodf holds dwNumObjs entries of
    // dwObjSize bytes each.
    DWORD dwDataSize;
    DWORD dwNumObjs;
    LPDIOBJECTDATAFORMAT rgodf;
} DIDATAFORMAT, *LPDIDATAFORMAT;
typedef const DIDATAFORMAT* LPCDIDATAFORMAT;

typedef struct DIPROPHEADER {
    // dwSize counts the whole property structure and dwHeaderSize only this header, so the callee
    // can tell which payload follows.
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
} DIPROPHEADER, *LPDIPROPHEADER;
typedef const DIPROPHEADER* LPCDIPROPHEADER;

typedef struct DIPROPDWORD {
    DIPROPHEADER diph;
    DWORD dwData;
} DIPROPDWORD;

typedef struct DIPROPRANGE {
    DIPROPHEADER diph;
    // These are the axis bounds read or set through DIPROP_RANGE.
    LONG lMin;
    LONG lMax;
} DIPROPRANGE;

typedef struct DICONSTANTFORCE {
    LONG lMagnitude;
} DICONSTANTFORCE;

// This type is incomplete here, so lpEnvelope can be passed along but its contents cannot be read
// through this header.
typedef struct DIENVELOPE DIENVELOPE;

typedef struct DIEFFECT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwDuration;
    DWORD dwSamplePeriod;
    DWORD dwGain;
    DWORD dwTriggerButton;
    DWORD dwTriggerRepeatInterval;
    DWORD cAxes;
    LPDWORD rgdwAxes;
    LPLONG rglDirection;
    DIENVELOPE* lpEnvelope;
    // For a constant force, this points at a DICONSTANTFORCE, and cbTypeSpecificParams gives its
    // size.
    DWORD cbTypeSpecificParams;
    LPVOID lpvTypeSpecificParams;
    DWORD dwStartDelay;
} DIEFFECT, *LPDIEFFECT;
typedef const DIEFFECT* LPCDIEFFECT;

// The virtual methods must stay in this order, because callers reach them by vtable slot.
struct IDirectInputEffect : IUnknown {
    virtual HRESULT SetParameters(LPCDIEFFECT effect, DWORD flags) = 0;
    // Plays the effect; `iterations` INFINITE plays it until Stop.
    virtual HRESULT Start(DWORD iterations, DWORD flags) = 0;
    virtual HRESULT Stop() = 0;
};
typedef IDirectInputEffect* LPDIRECTINPUTEFFECT;

struct IDirectInputDevice8A : IUnknown {
    virtual HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID context, DWORD flags) = 0;
    virtual HRESULT GetProperty(const GUID* property, LPDIPROPHEADER header) = 0;
    virtual HRESULT SetProperty(const GUID* property, LPCDIPROPHEADER header) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    // The state in the layout SetDataFormat gave; `size` must be its data size.
    virtual HRESULT GetDeviceState(DWORD size, LPVOID data) = 0;
    virtual HRESULT SetDataFormat(LPCDIDATAFORMAT format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT GetDeviceInfo(LPDIDEVICEINSTANCEA instance) = 0;
    virtual HRESULT CreateEffect(REFIID effect, LPCDIEFFECT parameters, LPDIRECTINPUTEFFECT* created,
                                 IUnknown* outer) = 0;
    virtual HRESULT Poll() = 0;
};
typedef IDirectInputDevice8A* LPDIRECTINPUTDEVICE8A;

struct IDirectInput8A : IUnknown {
    virtual HRESULT CreateDevice(REFIID instance, LPDIRECTINPUTDEVICE8A* device, IUnknown* outer) = 0;
    virtual HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, LPVOID context, DWORD flags) = 0;
};
typedef IDirectInput8A* LPDIRECTINPUT8A;

extern "C" {
extern const IID IID_IDirectInput8A;
extern const GUID GUID_SysKeyboard;
extern const GUID GUID_SysMouse;
extern const GUID GUID_XAxis;
extern const GUID GUID_YAxis;
extern const GUID GUID_ZAxis;
extern const GUID GUID_RxAxis;
extern const GUID GUID_RyAxis;
extern const GUID GUID_RzAxis;
extern const GUID GUID_Slider;
extern const GUID GUID_Button;
extern const GUID GUID_Key;
extern const GUID GUID_POV;
extern const GUID GUID_ConstantForce;

// Only IID_IDirectInput8A at version 0x0800 is made.
HRESULT WINAPI DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* object, IUnknown* outer);
}
