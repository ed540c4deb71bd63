/*
 * Binds six reader classes to their aImageFileKind values, one Register call per kind. Register is
 * a template over the reader class, so the class headers are included here and callers need
 * nothing but the one plain function.
 */
#include "engine/cinema/aImageFileReaders.h"

#include "engine/image/aImageFileBMP.h"
#include "engine/image/aImageFileBma.h"
#include "engine/cinema/aImageFileCin.h"
#include "engine/cinema/aImageFileCinema.h"
#include "engine/image/aImageFileRegistry.h"
#include "engine/image/aImageFileTGA.h"
#include "engine/image/aImageFileTgc.h"

void RegisterImageFileReaders() {
    aImageFileRegistry::Register<aImageFileBMP>(aImageFileKind::BMP);
    aImageFileRegistry::Register<aImageFileTGA>(aImageFileKind::TGA);
    aImageFileRegistry::Register<aImageFileTgc>(aImageFileKind::Tgc);
    aImageFileRegistry::Register<aImageFileBma>(aImageFileKind::Bma);
    aImageFileRegistry::Register<aImageFileCin>(aImageFileKind::Cin);
    aImageFileRegistry::Register<aImageFileCinema>(aImageFileKind::Cinema);
}
