// Input controllers: one per seat, turning its device into held and newly
// pressed direction and button bits once per frame, and the manager that
// merges the four seats so that any player can work the menus.
//
// A user calls Poll once per frame, then ReadDirections and ReadButtons (or
// GetDirections and GetButtons for the held bits only). Whatever opens a
// window, a question, a picker or a menu on a controller calls Settle first:
// a controller last polled long before, while another one read the press
// that closed the window before, would read a button still held from that
// press as newly pressed, and the new window would answer itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

// Direction bits; kPadAbsent only in held directions.
constexpr uint32_t PAD_UP = 1;
constexpr uint32_t PAD_DOWN = 2;
constexpr uint32_t PAD_LEFT = 4;
constexpr uint32_t PAD_RIGHT = 8;
constexpr uint32_t PAD_ABSENT = 0x80000000;
constexpr uint32_t BUTTON_1 = 1;
constexpr uint32_t BUTTON_2 = 2;

// What GetKind answers.
constexpr int32_t CTRL_KEYBOARD = 0;
constexpr int32_t CTRL_JOYSTICK = 1;
constexpr int32_t CTRL_MOUSE = 2;
constexpr int32_t CTRL_MANAGER = 3;

constexpr int kKeySetCount = 3;
// Up, down, left, right, button 1, button 2, as virtual keys.
extern const uint16_t gKeySets[kKeySetCount][6];

class CONTROLLEROBJ {
public:
    CONTROLLEROBJ() = default;
    virtual ~CONTROLLEROBJ() = default;
    CONTROLLEROBJ(const CONTROLLEROBJ&) = delete;
    CONTROLLEROBJ& operator=(const CONTROLLEROBJ&) = delete;

    virtual int32_t GetPointerMode() { return 2; }
    virtual uint32_t GetDirections() { return directions; }
    // The held directions; newlyPressed gets the newly pressed ones. Both 0
    // for an absent device.
    virtual uint32_t ReadDirections(uint32_t* newlyPressed);
    virtual uint32_t GetButtons() { return buttons; }
    virtual uint32_t ReadButtons(uint32_t* newlyPressed);
    virtual int32_t IsEnabled() { return enabled; }
    virtual void Poll() {}
    virtual int32_t GetKind() { return 4; }
    virtual int32_t GetDeviceNumber() { return -1; }
    // Polls the device and takes what is held now as held before: the next
    // poll reports as newly pressed only what goes down after this call.
    virtual void Settle();

protected:
    uint32_t directions = 0;
    uint32_t newDirections = 0;
    uint32_t buttons = 0;
    uint32_t newButtons = 0;
    int32_t enabled = 0;
};

class KEYCONTROLLEROBJ final : public CONTROLLEROBJ {
public:
    // Key set 0-2; any other set gives a controller without keys, not enabled.
    explicit KEYCONTROLLEROBJ(int32_t keySet);
    int32_t GetPointerMode() override { return 0; }
    void Poll() override;
    int32_t GetKind() override { return CTRL_KEYBOARD; }
    // The key set, or -1 for a controller without keys.
    int32_t GetDeviceNumber() override { return keySet; }
    void IgnoreArg(int32_t) {}

private:
    int32_t keySet = -1;
    uint16_t keys[6] = {};
};

class JOYCONTROLLEROBJ final : public CONTROLLEROBJ {
public:
    // Keeps the stick when it answers a first read.
    explicit JOYCONTROLLEROBJ(int32_t stick);
    int32_t GetPointerMode() override { return 0; }
    void Poll() override;
    int32_t GetKind() override { return CTRL_JOYSTICK; }
    // The stick, or -1 when it did not answer at creation (no input then).
    int32_t GetDeviceNumber() override { return stick; }

private:
    int32_t stick = -1;
};

class MOUSECONTROLLEROBJ final : public CONTROLLEROBJ {
public:
    // Pointer mode 0: the mouse works as a direction pad; 1 while a cell
    // pick runs on the board.
    explicit MOUSECONTROLLEROBJ(int32_t pointerMode);
    int32_t GetPointerMode() override { return pointerMode; }
    void Poll() override;
    int32_t GetKind() override { return CTRL_MOUSE; }
    void GetPosition(int32_t* x, int32_t* y);
    void SetDeadZone(int32_t pixels);
    void SetPointerMode(int32_t flag) { pointerMode = flag; }

private:
    int32_t pointerMode = 0;
    int32_t referenceX = 0;
    int32_t referenceY = 0;
};

class CONTROLLERMGR final : public CONTROLLEROBJ {
public:
    CONTROLLERMGR() = default;
    int32_t GetPointerMode() override { return 0; }
    // The first seat (0 to 3) with anything held or newly pressed gives its
    // values; empty seats are passed over.
    void Poll() override;
    int32_t GetKind() override { return CTRL_MANAGER; }
    // Every seat settled, so that each of them answers only to later
    // presses, whoever polls it next; the manager's held bits as they are.
    void Settle() override;
    // Seats the caller keeps alive while they are attached.
    void Attach(const std::array<CONTROLLEROBJ*, 4>& seats);
    // Seats the manager keeps alive for as long as it merges them, so that
    // a seat whose controller is replaced later still works the menus.
    void AttachOwned(const std::array<std::shared_ptr<CONTROLLEROBJ>, 4>& seats);
    // Whether a seat is a controller of the kind (GetKind).
    bool MergesKind(int32_t kind) const;

private:
    // The first active seat's values, the seats polled first or not.
    void Merge(bool pollSeats);

    std::array<CONTROLLEROBJ*, 4> seats{};
    std::array<std::shared_ptr<CONTROLLEROBJ>, 4> held{};
};
