/*
 * Makes the three advert components known to the component registry by name, with the members that
 * content may set or call. RegisterMetaComponents calls this as one step of its own registration.
 */
#include "meta/ReklamComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "meta/ReklamMenager.h"
#include "meta/ReklamMenagerLevel.h"
#include "meta/ReklamStart.h"

using engine::ComponentRegistry;

void RegisterReklamComponents() {
    // ReklamStart offers two fields and no methods, so content can configure it but not call it
    // through the registry.
    ComponentRegistry::Register<ReklamStart>("ReklamStart")
        .Field("FullScrean_Android", &ReklamStart::FullScrean_Android)
        .Field("Video_Android", &ReklamStart::Video_Android);
    ComponentRegistry::Register<ReklamMenager>("ReklamMenager")
        .Field("videoAktif", &ReklamMenager::videoAktif)
        .Field("videoPasif", &ReklamMenager::videoPasif)
        .Field("Para", &ReklamMenager::Para)
        .Field("GenelPara", &ReklamMenager::GenelPara)
        .Field("SatisGenelPara", &ReklamMenager::SatisGenelPara)
        .Method("VideoIzle", &ReklamMenager::VideoIzle)
        .Method("VideoYok", &ReklamMenager::VideoYok);
    // VideoIzle and VideoYok are names in ReklamMenager as well, but each is bound to its own
    // class. VideoVar is registered only here; ReklamMenager calls its own from Poll.
    ComponentRegistry::Register<ReklamMenagerLevel>("ReklamMenagerLevel")
        .Field("GameMen", &ReklamMenagerLevel::GameMen)
        .Field("videoAktif", &ReklamMenagerLevel::videoAktif)
        .Field("videoAktifGameOver", &ReklamMenagerLevel::videoAktifGameOver)
        .Field("ToplamPara", &ReklamMenagerLevel::ToplamPara)
        .Field("ToplamParaGameOver", &ReklamMenagerLevel::ToplamParaGameOver)
        .Field("videoGosterildimi", &ReklamMenagerLevel::videoGosterildimi)
        .Method("OyunBitti", &ReklamMenagerLevel::OyunBitti)
        .Method("VideoIzle", &ReklamMenagerLevel::VideoIzle)
        .Method("VideoVar", &ReklamMenagerLevel::VideoVar)
        .Method("VideoYok", &ReklamMenagerLevel::VideoYok);
}
