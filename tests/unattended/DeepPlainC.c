/* A correct routine in plain C, as someone outside would write one: the
   contract's scan, the length from the word before the text. */
#include <stdint.h>
#include <string.h>

__attribute__((regparm(3), stdcall)) int32_t Tarvesk_Deep_PlainC(uint8_t Character, const char *Text, int32_t Count,
                                                                 int32_t StartIndex)
{
    int32_t Length;
    int32_t Found = 0;
    if (Text == 0)
        return 0;
    memcpy(&Length, Text - 4, sizeof Length);
    if (Length <= 0 || Count < 1 || StartIndex < 1 || StartIndex > Length)
        return 0;
    for (int32_t Position = StartIndex; Position <= Length; ++Position) {
        if ((uint8_t)Text[Position - 1] == Character && ++Found == Count)
            return Position;
    }
    return 0;
}
