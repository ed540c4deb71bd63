// The engine's root classes: deletable through a base pointer, nothing more.
#pragma once

class aRoot {
public:
    virtual ~aRoot() = default;
};

// Base of the file classes.
class aFileRoot : public aRoot {
public:
    ~aFileRoot() override = default;
};

// Base of the display device.
class aDeviceRoot : public aRoot {
public:
    ~aDeviceRoot() override = default;
};
