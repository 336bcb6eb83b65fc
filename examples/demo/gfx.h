/*
 * Packs colours and declares fill and clear calls for a FrameBuffer.
 */
#ifndef GFX_H
#define GFX_H

struct FrameBuffer {
    int16 left, top;
    uint32 colour;
};

/* Red is the low byte: rgb(1, 2, 3) gives 0x030201. */
inline uint32 rgb(int r, int g, int b) { return (uint32)(r | g << 8 | b << 16); }

void fillRect(FrameBuffer* buffer, int16 x, int16 y, int16 size, uint32 colour);
void clearBuffer(FrameBuffer* buffer);

#endif
