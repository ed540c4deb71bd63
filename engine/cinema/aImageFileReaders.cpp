#include "engine/aImageFileReaders.h"

#include "engine/aImageFileBMP.h"
#include "engine/aImageFileBma.h"
#include "engine/aImageFileCin.h"
#include "engine/aImageFileCinema.h"
#include "engine/aImageFileRegistry.h"
#include "engine/aImageFileTGA.h"
#include "engine/aImageFileTgc.h"

void RegisterImageFileReaders() {
    aImageFileRegistry::Register<aImageFileBMP>(aImageFileKind::BMP);
    aImageFileRegistry::Register<aImageFileTGA>(aImageFileKind::TGA);
    aImageFileRegistry::Register<aImageFileTgc>(aImageFileKind::Tgc);
    aImageFileRegistry::Register<aImageFileBma>(aImageFileKind::Bma);
    aImageFileRegistry::Register<aImageFileCin>(aImageFileKind::Cin);
    aImageFileRegistry::Register<aImageFileCinema>(aImageFileKind::Cinema);
}
